// The two ways an exception goes to the host: the one byte of a general
// poll reply, or a real-time event with its data.
#include <vector>

#include "terminal/drv/system/SAS/TSASPoll.h"

namespace {

// Fields of the event data, each ended by '#' (the last may end the text).
std::vector<std::string> Fields(const std::string& extra)
{
    // Every '#' closes a field, even an empty one, so "5##7" gives "5", "" and "7", and positions
    // stay aligned with the indexes used in the event cases.
    std::vector<std::string> fields;
    std::string field;
    for (char c : extra) {
        if (c == '#') {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    // "5#20" and "5#20#" both give two fields: after a closing '#' the buffer is empty and adds
    // nothing.
    if (!field.empty())
        fields.push_back(field);
    return fields;
}

// A missing field counts as 0 and digits are read up to the first other character, so "12a" gives
// 12. Callers can ask for an index without checking the field count.
uint64_t FieldValue(const std::vector<std::string>& fields, size_t index)
{
    if (index >= fields.size())
        return 0;
    uint64_t value = 0;
    for (char c : fields[index]) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

} // namespace

void TSASPoll::BuildGeneralPollResponse(uint8_t bException)
{
    Clear();
    AppendChar(bException);
}

void TSASPoll::BuildRealTimeEventResponse(uint8_t bException, const std::string& sExtra, uint8_t address)
{
    Clear();
    AppendChar(address);
    // 0xFF stands where a long poll reply has its command byte.
    AppendChar(0xFF);
    AppendChar(bException);
    const std::vector<std::string> fields = Fields(sExtra);
    switch (bException) {
    case 0x7E:
        AppendBCD(FieldValue(fields, 0), 2);
        AppendBCD(FieldValue(fields, 1), 4);
        // The cast keeps only the low eight bits: 255 fits, 256 would go out as 0.
        AppendChar(static_cast<uint8_t>(FieldValue(fields, 2)));
        AppendChar(0x00);
        break;
    case 0x7F:
        AppendBCD(FieldValue(fields, 0), 4);
        break;
    case 0x88:
        if (!sExtra.empty()) {
            AppendChar(static_cast<uint8_t>(FieldValue(fields, 0)));
            // With a single field, that value is sent in both bytes.
            AppendChar(static_cast<uint8_t>(FieldValue(fields, fields.size() > 1 ? 1 : 0)));
        }
        break;
    case 0x8A:
        if (!sExtra.empty()) {
            AppendBCD(FieldValue(fields, 0), 2);
            if (fields.size() > 1)
                AppendBCD(FieldValue(fields, 1), 2);
        }
        break;
    case 0x8C:
        if (!sExtra.empty())
            AppendBCD(FieldValue(fields, 0), 2);
        break;
    default:
        break;
    }
    AppendCrc();
}
