#include "actors/pods.h"

void drawPods() { }
