#include "app/PromptTexts.h"

// In the help texts, \t switches to Normal and \a to Soft.
const MainPrompt mainPrompts[mainPromptCount] = {
    {4, "              Old File: ", " Enter Old File Name  or  $SETUP", "$SETUP@@",
     " \tOld File:\a The name of the old text file.  Binary files are not supported.\n\r"
     "   You may use extended wild cards to see a list of available files.\n\r"
     "   Use quotes around names with embedded blanks.\n\r\n\r"
     " \t$SETUP\a - Transfers to a setup menu.  Where you may customize the comparison,\n\r"
     "   set printers, colors, tab stops, keywords etc.  \tHINT:\a Press the space bar.\n\r \n\r"
     " \tESC\a-Exit.             \tCtrl-Enter\a takes defaults.   \tF1\a-Help.\n\r"
     " \tSPC\a-Toggle options.   \tF3\a-Directory Scan.\n\r"},
    {6, "New File: ", " Enter New File Name ", "@@",
     " \tNew File:\a The name of the new text file.  Binary files are not supported.\n\r"
     "   You may use extended wild cards to see a list of available files.\n\r\n\r"
     " Hint: If you only specify a file name,  the old file directory is used.\n\r"},
    {8, "Print To: ", " PRN selects default printer / Filename prints to file", "PRN@@",
     " \tPRN\a - Selects the default print device for direct printing.  You must still\n\r"
     "   use the F9 or F11 keys from the results display to get a printout.\n\r\n\r"
     " \tFilename\a - Selects the given file name or port for output.\n\r\n\r"
     " HINT: Wildcards from the old/new file prompts can be used to generate\n\r"
     "       corresponding file names in the list file prompt.\n\r\n\r"
     " NOTE: For desktop supported printers select QUEUED in the printer setup.\n\r"},
    {9, "Comparison   Type: ", " Enter Line/Word/Pgm", "LINE@WORD@PGM@",
     " \tLine\a - Line-by-line comparison, entire line must match, blanks ignored.\n\r\n\r"
     " \tWord\a - Word-by-word comparison, where words are separated by blanks.\n\r"
     "        Medium Speed.  Changed words are highlighted in printouts.\n\r\n\r"
     " \tPgm\a  - Word-by-word comparison, where words are separated by blanks\n\r"
     "        and common programming language delimiters.  Slowest, but most\n\r"
     "        detailed mode.  Changed words are highlighted in printouts.\n\r"},
    {10, "Comparison Format: ", " Enter Pgm/Text/Prtonly/Newonly/Oldonly/PrtStat",
     "PGM@TEXT@PRTONLY@NEWONLY@OLDONLY@PRTSTAT",
     " \tPgm\a  - Designed for programming language source.  Lines differing only in\n\r"
     "   text flow are shown, but individual words are not highlighted.\n\r\n\r"
     " \tText\a - Insensitive to changes in text flow.\n\r\n\r"
     " \tPrtonly\a/\tNewonly\a/\tOldonly\a - Print results only, using 3/1/1 column formats.\n\r\n\r"
     " \tPrtstat\a - Print statistics only,  use with directory scans. \n\r"},
    {11, "Print Width: ", " Enter Print Width in Characters per Line", "80@120@130@132@136@155@176@200@240@@",
     " For Laserjet, PostScript, Queued and other smart printers, this is set \n\r"
     " automatically in the printer setup. \n\r\n\r"
     " For Dot-matrix, HTML, and other dumb printers,  enter the print width  \n\r"
     " in characters per line. \n\r"},
    {12, "Minimum Surround: ", " Enter minimum number of Matching lines you wish to see.", "5@10@15@9999@@",
     "\n\r At least this number of matching lines will be shown surrounding a change.\n\r"
     " No more than 3 times this number will be displayed around a change.\n\r\n\r"
     " This number has absolutely no effect on the comparison, only the formatting\n\r"
     " of the results.  To see all lines enter 9999.\n\r"},
};
