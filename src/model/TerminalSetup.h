#pragma once
// A Vantor terminal's 73-digit setup as named settings: each setting is a decimal field at
// fixed positions, a number within its range or the index of one of its choices. The number
// of user records is the door's user capacity and stays so through every edit.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

inline constexpr std::size_t kTerminalSetupLength = 73;

struct TerminalSetting {
    std::string_view name;
    int first;  // counted from 1
    int width;
    std::int64_t high;  // choices: the last choice's index
    std::span<const std::string_view> choices;  // empty for a number
    // Set by the terminal with reader address 1 for every terminal at its TCP/IP address.
    bool addressWide = false;
};

// In the order the setup window shows them.
std::span<const TerminalSetting> TerminalSettings();
// The index of the named setting.
std::size_t TerminalSettingIndex(std::string_view name);
// "Number of User Records": the door's user capacity.
inline constexpr std::size_t kUserRecordsSetting = 3;

class TerminalSetup {
public:
    // The default setup of a new terminal door.
    TerminalSetup();

    // nullopt with the reason (naming the setting at fault) unless the text is 73 digits
    // whose every setting is within its range.
    static std::optional<TerminalSetup> Parse(std::string_view text, std::string& error);

    std::int64_t Value(std::size_t setting) const;
    // False, changing nothing, for a value outside the setting's range.
    bool Set(std::size_t setting, std::int64_t value);
    // One value a setting, in the order of TerminalSettings(): all or nothing.
    bool SetAll(const std::vector<std::int64_t>& values);
    std::vector<std::int64_t> Values() const;

    // Positions 7-17: a date and time as seconds since 1970-01-01 00:00:00.
    std::int64_t DateTime() const;
    void SetDateTime(std::int64_t seconds);

    const std::string& Text() const { return text_; }

private:
    explicit TerminalSetup(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace tessera
