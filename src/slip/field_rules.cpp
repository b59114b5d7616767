#include "field_rules.h"

#include "platform/key_codes.h"
#include "platform/runtime.h"

#include <QtGlobal>

#include <algorithm>

namespace {

bool takesDigitsOnly(SlipField field)
{
    return field == SlipField::PayerPostcode || field == SlipField::AccountNumber
        || field == SlipField::DocumentType;
}

bool digitsAndCommasOnly(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u','; });
}

} // namespace

bool filtersKeys(SlipField field)
{
    return takesDigitsOnly(field) || field == SlipField::Amount;
}

int keyAfterFilter(SlipField field, int code)
{
    // The rules compare codes as signed 16-bit numbers, as the keys were
    // once delivered. For the UTF-16 units a text box gets this refuses just
    // what an int comparison would: a code above 32767 reads as negative,
    // below '0'.
    const qint16 key = qint16(code);
    const bool digit = key >= '0' && key <= '9';
    if (takesDigitsOnly(field)) {
        if (key != KeyCode::Backspace && !digit)
            return KeyCode::Enter;
    } else if (field == SlipField::Amount) {
        if (key != KeyCode::Comma && key != KeyCode::Backspace && !digit)
            return KeyCode::Enter;
    }
    return code;
}

std::optional<QString> acceptedAmount(const QString &text)
{
    // The keys let only digits and commas in; anything else came in some
    // other way and is refused like a wrong number of commas.
    if (text.count(u',') != 1 || !digitsAndCommasOnly(text))
        return std::nullopt;
    return Runtime::formatNumber(text, u"###0.00");
}
