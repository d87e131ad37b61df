#pragma once
// One person's hand at one Palmgate II reader, for the hand credential window: reading the
// enrolled template, enrolling the hand, deleting the user. Each call checks the reader ID (its
// length against the reader's own minimum once connected),
// connects to the reader and disconnects again.

#include <functional>
#include <optional>
#include <string>

#include "model/ReaderConnection.h"
#include "readers/HandReaderProgramming.h"

namespace tessera::readers {

class HandEnrolment {
public:
    HandEnrolment(HandReaderProgrammer& programmer, HandReaderLink& link, Ui& ui,
                  ReaderConnection reader);

    // The templates as 18 hexadecimal digits; nullopt after telling the person.
    std::optional<std::string> GetUser(const std::string& IDText);
    std::optional<std::string> EnrollUser(const std::string& IDText);
    // True when the reader no longer knows the user.
    bool DeleteUser(const std::string& IDText);

private:
    // The reader ID checked, then call on the connected reader.
    bool AtReader(const std::string& IDText, const std::function<bool()>& call);

    HandReaderProgrammer& programmer_;
    HandReaderLink& link_;
    Ui& ui_;
    ReaderConnection reader_;
};

}  // namespace tessera::readers
