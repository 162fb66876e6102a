#pragma once
// The first two lines of every report: the product banner and the date and
// time of the job.

class Report;

inline constexpr const char* reportBannerLine = "Marblisk  File Comparison\n";

// Writes the banner line and the date line (each ended by LF) to report.
void writeReportBanner(Report& report);
