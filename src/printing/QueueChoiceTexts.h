#pragma once
// The texts the queue list offers, one per queue, each of them a choice the
// prompt can tell from every other: the queue's description (its name when
// it has none) with the choice list's separator '@' and control characters
// made blanks, trimmed, and cut to room characters. A text that another
// queue's equals, ignoring case as the prompt does, gets the queue's name
// in brackets.

#include "printing/PrintQueueService.h"

#include <cstddef>
#include <string>
#include <vector>

std::vector<std::string> queueChoiceTexts(const std::vector<QueueEntry>& queues, std::size_t room);
