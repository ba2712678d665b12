#pragma once
// The height of the row that holds the element at an order in a hero grid: the first row at 0.

float HeroGridRowY(int order, int perRow, float rowHeight);
