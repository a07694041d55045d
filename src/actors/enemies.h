#pragma once

// Moves and draws the enemies.
void updateEnemies();
// Pickup collection and enemy contact, on the positions of the previous frame.
void checkContacts();
