/*
 * Defines the services object, whose jobs stay empty until assigned.
 */
#include "results/ResultsScreenServices.h"

ResultsScreenServices resultsServices;
