// Checking a value against a choice list by a unique, case-insensitive prefix.

#include "console/PromptChoice.h"

#include "common/CompareIgnoringCase.h"
#include "common/MessageLine.h"

#include <cstring>

namespace {

bool equalIgnoringCase(char a, char b) {
    return foldCase(a) == foldCase(b);
}

// One item of a list: where it starts and how long it is.
struct Item {
    const char* text;
    std::size_t length;
};

// Steps through the non-empty items of a list, as splitting on '@' does.
class ItemCursor {
public:
    explicit ItemCursor(const char* list) : next_(list) {}
    bool next(Item& item) {
        while (*next_ == '@')
            ++next_;
        if (*next_ == 0)
            return false;
        const char* end = std::strchr(next_, '@');
        if (end == nullptr)
            end = next_ + std::strlen(next_);
        item = {next_, std::size_t(end - next_)};
        next_ = end;
        return true;
    }

private:
    const char* next_;
};

bool itemEquals(const Item& item, const char* value) {
    std::size_t i = 0;
    for (; i < item.length; ++i)
        if (value[i] == 0 || !equalIgnoringCase(item.text[i], value[i]))
            return false;
    return value[i] == 0;
}

// Position p of the value fits the item: the item's character p, or for an
// item in double quotes (typed without its opening quote) its character p + 1.
bool itemFitsAt(const Item& item, const char* value, std::size_t p) {
    if (equalIgnoringCase(item.text[p], value[p]))
        return true;
    return item.text[0] == '"' && p + 1 < item.length && equalIgnoringCase(item.text[p + 1], value[p]);
}

void takeItem(char* value, std::size_t capacity, const Item& item) {
    if (capacity == 0)
        return;
    const std::size_t length = item.length < capacity - 1 ? item.length : capacity - 1;
    std::memmove(value, item.text, length);
    value[length] = 0;
}

}  // namespace

bool isFreeTextList(const char* choices) {
    return choices != nullptr && std::strstr(choices, "@@") != nullptr;
}

void moveString(char* destination, const char* source) {
    std::memmove(destination, source, std::strlen(source) + 1);
}

void copyBounded(char* destination, std::size_t capacity, const char* source) {
    if (capacity == 0)
        return;
    const std::size_t length = ::strnlen(source, capacity - 1);
    std::memmove(destination, source, length);
    destination[length] = 0;
}

void toUpperInPlace(char* text) {
    for (; *text != 0; ++text)
        *text = foldCase(*text);
}

void trimBlanks(char* text) {
    std::size_t lead = 0;
    while (text[lead] == ' ')
        ++lead;
    if (lead > 0)
        moveString(text, text + lead);
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ')
        text[--length] = 0;
}

int32_t matchChoice(char* value, std::size_t capacity, const char* choices) {
    trimBlanks(value);
    if (choices == nullptr)
        return 0;
    const bool freeText = isFreeTextList(choices);
    const std::size_t valueLength = std::strlen(value);
    if (valueLength == 0)
        return freeText ? 0 : -1;

    const char* separator = std::strchr(choices, ' ') != nullptr ? " | " : " ";
    // Items struck out by an earlier pass; a list of under 512 characters
    // holds fewer items than this, and any beyond it are never struck.
    constexpr int32_t trackedItems = 512;
    bool struck[trackedItems] = {};

    for (std::size_t p = 0;; ++p) {
        setMessageLine("Available options are: ");
        int32_t counted = 0;
        Item chosen{};
        int32_t chosenIndex = 0;
        ItemCursor cursor(choices);
        Item item{};
        for (int32_t k = 1; cursor.next(item); ++k) {
            if (itemEquals(item, value)) {
                takeItem(value, capacity, item);
                clearMessageLine();
                return k;
            }
            if (!freeText && p < item.length) {
                const bool earlierStruck = k <= trackedItems && struck[k - 1];
                if (itemFitsAt(item, value, p)) {
                    if (!earlierStruck) {
                        ++counted;
                        chosen = item;
                        chosenIndex = k;
                    }
                } else if (k <= trackedItems) {
                    struck[k - 1] = true;
                }
            }
            appendMessageLine("%.*s%s", int(item.length), item.text, separator);
        }
        if (counted == 1) {
            takeItem(value, capacity, chosen);
            clearMessageLine();
            return chosenIndex;
        }
        if (counted == 0) {
            if (freeText) {
                clearMessageLine();
                return 0;
            }
            return -1;
        }
        if (p + 1 >= valueLength)
            return -1;
    }
}
