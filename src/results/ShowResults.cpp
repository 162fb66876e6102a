/*
 * Runs the waiting results display once, then deletes it and clears the pointer, so a repeated
 * call does nothing.
 */
#include "results/ShowResults.h"

#include "results/ResultsScreen.h"

namespace results {

void showResults() {
    ResultsScreen* display = resultsScreen;
    if (display == nullptr)
        return;
    display->run();
    delete display;
    resultsScreen = nullptr;
}

}  // namespace results
