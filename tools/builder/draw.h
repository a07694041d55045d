#pragma once
#include <cstdint>

#include "pixel_art.h"

// Small drawing helpers for frames and pictures made by code.
void fillRect(Frame& f, int x, int y, int w, int h, uint8_t colour);
void fillDisc(Frame& f, double cx, double cy, double r, uint8_t colour);
// Surrounds every drawn pixel with `colour` where it touches transparency.
void addOutline(Frame& f, uint8_t colour);
// Ordered (Bayer 4x4) choice between two colours at fraction t of the way from a to b.
uint8_t dither(int x, int y, double t, uint8_t a, uint8_t b);
