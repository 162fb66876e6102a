#include "settings/SettingsBlock.h"

// Constant-initialized, so it holds its default construction before any
// other global is built.
constinit ParameterFile parameterImage;

char activeBreakCharacter = 0;
int32_t printWidthValue = 79;
int32_t contextLines = 5;
int32_t sendControlCodes = 0;
int32_t sendHighlightCodes = 0;
int32_t printOnly = 0;
uint8_t printMode = 0;
