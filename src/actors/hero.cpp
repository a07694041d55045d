#include "actors/hero.h"

void updateHero() { }

void updateDeath() { }
