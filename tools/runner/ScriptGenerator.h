#pragma once
// The screens the runner drives and the seeded random scripts it drives
// them with: keys, text, clicks, double clicks, chords, moves, waits,
// resizes, frame moves, focus changes and steps during a job, a few hundred
// to a script, in the headless back end's script language.

#include <cstdint>
#include <string>
#include <vector>

enum class Screen { prompt, results, resultsLarge, setup, fileList, dirScan };

struct ScreenInfo {
    Screen screen;
    const char* name;
};

// Every screen, in a fixed order.
const std::vector<ScreenInfo>& allScreens();
// The screen of a name; false when there is none.
bool screenNamed(const std::string& name, Screen& screen);
const char* screenName(Screen screen);

// The script of a seed for a screen: the lines that bring the program to the
// screen (when its command line does not), then steps random steps.
std::vector<std::string> generateScript(Screen screen, uint64_t seed, int steps);
