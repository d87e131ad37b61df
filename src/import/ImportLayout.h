#pragma once
// An import layout: how a text file's records are split and what each column means. Stored as
// one line: name;delimiter code;default function;lines to skip;PIN digits;+PIN flag;labels...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

class clsFacility;

enum class ImportField {
    FirstName,
    LastName,
    Pin,
    IButton,
    Card,
    Palmgate,
    MiddleInitial,
    Group,
    ActivationDate,
    ExpirationDate,
    Address1,
    Address2,
    Address3,
    City,
    State,
    Zip,
    Country,
    HomePhone,
    WorkPhone,
    CellPhone,
    EMail,
    ID,
    Notes,
    Ignore,
};

// The label of a field in the program's language.
std::string LabelOf(ImportField field);
// The field a label names, compared in the program's language; nullopt for an unknown label.
std::optional<ImportField> FieldOfLabel(const std::string& label);
// The labels offered for the facility, in the dialog's order; credential columns only for the
// credential types in use.
std::vector<std::string> ColumnLabels(const clsFacility& facility);

struct ImportLayout {
    std::string Name;
    int Delimiter = ',';  // a character code, 0 to 255
    std::int32_t DefaultFunction = 1;
    int LinesToSkip = 0;
    int PinDigits = 0;  // of a generated PIN; 0 = none generated
    bool PinIsPlusPin = false;
    std::vector<std::string> Columns;  // labels in file order

    std::string ToLine() const;
    // The first column holding the field, or nullopt.
    std::optional<std::size_t> ColumnOf(ImportField field) const;
    // Whether any column holds a known label.
    bool HasKnownLabel() const;
};

// nullopt when the line has fewer than the six leading items, one of them is not a number, the
// delimiter is not a character code or a count is negative.
std::optional<ImportLayout> ParseLayout(const std::string& line);

}  // namespace tessera
