#include "actors/food.h"

void updateFood() { }

void updatePickup() { }

void updateEffects() { }
