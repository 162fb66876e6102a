/*
 * Holds two borrowed path pointers; their buffers must outlive the report.
 */
#include "printing/ReportFileNames.h"

const char* reportOldPath = "";
const char* reportNewPath = "";
