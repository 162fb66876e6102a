// The tab stop panel's two texts: tab stops ("10 EVERY 5") and excluded
// column pairs ("6-6 73-80"). The input's first byte says whether tabs are
// expanded; the rest, up to a '\n', is the tab stop text (upper-cased, as
// the prompt accepts it) and after it the column pairs. What either parser
// accepts, the settings check must take: the panel's results are the
// range the check holds a parameter file to.

#include "FuzzCheck.h"
#include "common/MessageLine.h"
#include "SettingsUse.h"

#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "setup/TabStopParsing.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 600)
        return 0;
    startFromFirstRun();
    settings.expandTabStopsIndex = data[0] & 1;

    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = input.find('\n');
    std::string stops = input.substr(0, split);
    const std::string columns = split == std::string::npos ? std::string() : input.substr(split + 1);
    for (char& c : stops)
        c = char(std::toupper(static_cast<unsigned char>(c)));

    const ParameterFile sound = parameterImage;
    clearMessageLine();
    if (parseTabStops(stops.c_str()))
        fuzzCheck(settingsBlockIsSound(settings), "the settings check refuses accepted tab stops");
    else
        fuzzCheck(messageLine[0] != 0, "refused tab stops without a message");

    // The column pairs on a block whose tab stops are as a sound panel left
    // them.
    parameterImage = sound;
    clearMessageLine();
    if (parseExcludeColumns(columns.c_str())) {
        fuzzCheck(settingsBlockIsSound(settings), "the settings check refuses accepted column pairs");
        fuzzCheck(settings.expandTabStopsIndex != 0 || settings.excludeColumnCount == 0,
                  "column pairs in force while tabs are not expanded");
    } else {
        fuzzCheck(messageLine[0] != 0, "refused column pairs without a message");
    }
    return 0;
}
