#include "printing/QueueChoiceTexts.h"

#include "common/CompareIgnoringCase.h"

namespace {

// A text as a choice item: no separator, no control characters, no blanks
// at its ends, at most room characters.
std::string choiceItem(const std::string& text, std::size_t room) {
    std::string item;
    for (char c : text)
        item += c == '@' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    const std::size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    item = item.substr(first, item.find_last_not_of(' ') - first + 1);
    return item.substr(0, room);
}

bool sameChoice(const std::string& a, const std::string& b) {
    return compareIgnoringCase(a.c_str(), b.c_str()) == 0;
}

// How many of the texts equal text (ignoring case).
std::size_t countOf(const std::vector<std::string>& texts, const std::string& text) {
    std::size_t count = 0;
    for (const std::string& t : texts)
        count += sameChoice(t, text) ? 1 : 0;
    return count;
}

// The text with a tail, the text cut to leave the tail room; a tail too
// long for that is cut at its end instead.
std::string withTail(const std::string& text, const std::string& tail, std::size_t room) {
    if (tail.size() < room)
        return choiceItem(text, room - tail.size()) + tail;
    return choiceItem(text + tail, room);
}

}  // namespace

std::vector<std::string> queueChoiceTexts(const std::vector<QueueEntry>& queues, std::size_t room) {
    std::vector<std::string> texts;
    for (const QueueEntry& q : queues) {
        std::string text = choiceItem(q.comment, room);
        if (text.empty())
            text = choiceItem(q.name, room);
        texts.push_back(text);
    }
    std::vector<std::string> decorated = texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (countOf(texts, texts[i]) > 1)
            decorated[i] = withTail(texts[i], " (" + choiceItem(queues[i].name, room) + ")", room);
    // Names so long that the brackets were cut may still collide: number
    // those in their order.
    for (std::size_t i = 0; i < decorated.size(); ++i) {
        std::size_t earlier = 0;
        for (std::size_t j = 0; j < i; ++j)
            earlier += sameChoice(decorated[j], decorated[i]) ? 1 : 0;
        if (earlier > 0)
            decorated[i] = withTail(decorated[i], " #" + std::to_string(i + 1), room);
    }
    return decorated;
}
