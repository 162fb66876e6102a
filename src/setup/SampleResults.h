#pragma once
// A sample of the results display on rows 14 to 23, drawn by the setup menu
// and the colour page so that the break character and the colours show.

void drawSampleResults();
