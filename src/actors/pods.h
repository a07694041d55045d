#pragma once

// Draws both jumping pods in their colours and press states.
void drawPods();
