#include "actors/enemies.h"

void updateEnemies() { }

void checkContacts() { }
