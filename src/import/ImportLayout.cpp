/*
 * Maps import fields to their labels and converts layouts to and from their one-line stored form.
 * Labels are compared after translation through Text, so FieldOfLabel, ColumnOf and HasKnownLabel
 * all match by the label in the program's language. kLabels provides both the lookup and the order
 * the dialog offers. ToLine writes the six leading items and then the column labels, joined by
 * ';'. ParseLayout reads the same shape back.
 */
#include "import/ImportLayout.h"

#include <algorithm>
#include <utility>

#include "base/Facility.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Items 0 to 5 are the name, delimiter, function, lines to skip, PIN digits and +PIN flag; column
// labels start at item 6.
constexpr std::size_t kFirstColumnItem = 6;

// Searched linearly by LabelOf and FieldOfLabel; a field not listed here gets an empty label.
const std::pair<ImportField, const char*> kLabels[] = {
    {ImportField::FirstName, "First Name"},
    {ImportField::LastName, "Last Name"},
    {ImportField::Pin, "PIN"},
    {ImportField::IButton, "iButton"},
    {ImportField::Card, "Card"},
    {ImportField::Palmgate, "Palmgate"},
    {ImportField::MiddleInitial, "Middle Initial"},
    {ImportField::Group, "Group"},
    {ImportField::ActivationDate, "Activation Date"},
    {ImportField::ExpirationDate, "Expiration Date"},
    {ImportField::Address1, "Address 1"},
    {ImportField::Address2, "Address 2"},
    {ImportField::Address3, "Address 3"},
    {ImportField::City, "City"},
    {ImportField::State, "State"},
    {ImportField::Zip, "ZIP"},
    {ImportField::Country, "Country"},
    {ImportField::HomePhone, "Home Phone"},
    {ImportField::WorkPhone, "Work Phone"},
    {ImportField::CellPhone, "Cell Phone"},
    {ImportField::EMail, "eMail"},
    {ImportField::ID, "ID"},
    {ImportField::Notes, "Notes"},
    {ImportField::Ignore, "*Ignore*"},
};

}  // namespace

std::string LabelOf(ImportField field) {
    for (const auto& [known, label] : kLabels) {
        if (known == field) return Text(0, label);
    }
    return {};
}

std::optional<ImportField> FieldOfLabel(const std::string& label) {
    for (const auto& [field, english] : kLabels) {
        // Each English label is translated before comparing, so a label matches only in the
        // current translation; anything else yields nullopt.
        if (Text(0, english) == label) return field;
    }
    return std::nullopt;
}

std::vector<std::string> ColumnLabels(const clsFacility& facility) {
    // Only these four fields depend on the facility, and every other field is always offered. For
    // example, with UseCard false "Card" is left out and the rest keep their order.
    const std::pair<ImportField, bool> credentials[] = {
        {ImportField::Pin, facility.UsePin},
        {ImportField::IButton, facility.UseiButton},
        {ImportField::Card, facility.UseCard},
        {ImportField::Palmgate, facility.UsePalmgate},
    };
    std::vector<std::string> labels;
    for (const auto& [field, english] : kLabels) {
        const auto credential =
            std::find_if(std::begin(credentials), std::end(credentials),
                         [field = field](const auto& entry) { return entry.first == field; });
        if (credential == std::end(credentials) || credential->second) {
            labels.push_back(Text(0, english));
        }
    }
    return labels;
}

std::string ImportLayout::ToLine() const {
    // The +PIN flag is written as 1 or 0. A layout named Staff with delimiter 44, function 1, no
    // skip, no PIN and columns First Name and Last Name gives "Staff;44;1;0;0;0;First Name;Last
    // Name".
    std::string line = Name + ";" + std::to_string(Delimiter) + ";" +
                       std::to_string(DefaultFunction) + ";" + std::to_string(LinesToSkip) + ";" +
                       std::to_string(PinDigits) + ";" + (PinIsPlusPin ? "1" : "0");
    for (const std::string& label : Columns) line += ";" + label;
    return line;
}

std::optional<std::size_t> ImportLayout::ColumnOf(ImportField field) const {
    for (std::size_t column = 0; column < Columns.size(); ++column) {
        // Each label goes through FieldOfLabel, so an unknown label never matches, and of repeated
        // columns the first one wins.
        if (FieldOfLabel(Columns[column]) == field) return column;
    }
    return std::nullopt;
}

bool ImportLayout::HasKnownLabel() const {
    return std::any_of(Columns.begin(), Columns.end(),
                       [](const std::string& label) { return FieldOfLabel(label).has_value(); });
}

std::optional<ImportLayout> ParseLayout(const std::string& line) {
    const std::vector<std::string> items = Split(line, ';');
    // Fewer than six items leaves the leading settings incomplete; exactly six gives a layout with
    // no columns.
    if (items.size() < kFirstColumnItem) return std::nullopt;
    const auto number = [&items](std::size_t item) { return ParseInteger<int>(Trim(items[item])); };
    const auto delimiter = number(1);
    const auto function = number(2);
    const auto skip = number(3);
    const auto digits = number(4);
    const auto plusPin = number(5);
    // All five numbers must parse, though each is trimmed first; the name in item 0 is kept
    // untrimmed.
    if (!delimiter || !function || !skip || !digits || !plusPin) return std::nullopt;
    // Only the delimiter range and non-negative counts are checked here; the function code and PIN
    // length are checked by CheckLayoutFunction and CheckLayoutPinDigits.
    if (*delimiter < 0 || *delimiter > 255 || *skip < 0 || *digits < 0) return std::nullopt;
    ImportLayout layout;
    layout.Name = items[0];
    layout.Delimiter = *delimiter;
    layout.DefaultFunction = *function;
    layout.LinesToSkip = *skip;
    layout.PinDigits = *digits;
    // Any number other than 1 in the flag item leaves it false.
    layout.PinIsPlusPin = *plusPin == 1;
    layout.Columns.assign(items.begin() + kFirstColumnItem, items.end());
    return layout;
}

}  // namespace tessera
