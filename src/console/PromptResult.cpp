/*
 * Both one-shot options start off: values are upper-cased, fields take 78 characters.
 */
#include "console/PromptResult.h"

int32_t keepCaseOnce = 0;
int32_t longFieldOnce = 0;
