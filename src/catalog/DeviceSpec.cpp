/*
 * Keeps a door's settings as one padded string and gives subclasses typed reads and writes of
 * fixed-width fields within it. User capacity is the one field this base reads and writes itself.
 */
#include "catalog/DeviceSpec.h"

#include <stdexcept>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr std::string_view kBlankAddress = "   .   .   .   ";

}  // namespace

clsDeviceSpec::clsDeviceSpec(const DeviceSpecLimits& limits, std::string defaultPropertyString,
                             PropertyField capacity)
    : limits_(limits),
      defaultPropertyString_(std::move(defaultPropertyString)),
      capacity_(capacity),
      propertyString_(defaultPropertyString_) {}

std::int32_t clsDeviceSpec::UserCapacity() const {
    // A lock type without this field reports 0 and ignores writes.
    if (capacity_.width == 0) return 0;
    return static_cast<std::int32_t>(ReadNumber(capacity_));
}

void clsDeviceSpec::SetUserCapacity(std::int32_t value) {
    if (capacity_.width != 0) WriteNumber(capacity_, value);
}

std::string clsDeviceSpec::ReadText(PropertyField field) const {
    const std::size_t start = field.position - 1;
    if (start >= propertyString_.size()) return {};
    // substr stops at the string's end, so a field that runs past it reads only what is there.
    return std::string(Trim(std::string_view(propertyString_).substr(start, field.width)));
}

std::int64_t clsDeviceSpec::ReadNumber(PropertyField field) const {
    const std::string text = ReadText(field);
    if (text.empty()) return 0;
    const auto value = ParseInteger<std::int64_t>(text);
    if (!value) {
        throw std::invalid_argument("not a number in the property string: \"" + text + "\"");
    }
    return *value;
}

void clsDeviceSpec::WriteText(PropertyField field, std::string_view text) {
    std::string cell(text.substr(0, field.width));
    // Example: width 3 with "12345" stores "123", and with "7" stores "7  ".
    cell.resize(field.width, ' ');
    const std::size_t start = field.position - 1;
    if (propertyString_.size() < start + field.width) {
        // A string that is too short is first extended with spaces, so a field past its end can
        // still be written.
        propertyString_.resize(start + field.width, ' ');
    }
    propertyString_.replace(start, field.width, cell);
}

void clsDeviceSpec::WriteNumber(PropertyField field, std::int64_t value) {
    WriteText(field, std::to_string(value));
}

std::string clsDeviceSpec::ReadAddress(PropertyField field) const {
    const std::string text = ReadText(field);
    // Reads come back trimmed, so the mask is compared in its trimmed form.
    return text == Trim(kBlankAddress) ? std::string() : text;
}

void clsDeviceSpec::WriteAddress(PropertyField field, std::string_view address) {
    WriteText(field, Trim(address).empty() ? kBlankAddress : Trim(address));
}

void clsDeviceSpec::WriteLastDigit(PropertyField field, std::int32_t value) {
    // E.g. 8080 stores "0".
    WriteText(field, std::string(1, std::to_string(value).back()));
}

}  // namespace tessera
