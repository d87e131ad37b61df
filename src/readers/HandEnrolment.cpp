/*
 * Runs single-user hand reader operations for one reader connection, each through AtReader. The ID
 * is first checked without touching the line, then the programmer connects, the ID is checked
 * again against the reader's own minimum length, the operation runs, and the programmer
 * disconnects. Results travel out through captured optionals or the returned flag, and each
 * failure has already been shown to the person by the time the method returns.
 */
#include "readers/HandEnrolment.h"

#include <algorithm>

#include "base/Texts.h"
#include "catalog/HexBytes.h"
#include "model/HandCredential.h"
#include "platform/Ui.h"

namespace tessera::readers {
namespace {

std::string TemplateText(const ZelUserRecord& user) {
    // The template bytes become hexadecimal text, two digits per byte.
    return BytesToHex({user.handTemplate.begin(), user.handTemplate.end()});
}

// From the connected reader's information record; a reader that does not tell it asks for
// no more than one digit.
int ReaderMinimumIdLength(HandReaderLink& link) {
    ZelReaderInfo info;
    // A failed information request falls back to kMinReaderIdLength rather than failing the
    // operation, and a reported minimum below it is raised to it.
    if (link.zelGetReaderInfo(link.OpenChannel(), info) != kZelOk) return kMinReaderIdLength;
    return std::max<int>(info.minimumIdLength, kMinReaderIdLength);
}

}  // namespace

HandEnrolment::HandEnrolment(HandReaderProgrammer& programmer, HandReaderLink& link, Ui& ui,
                             ReaderConnection reader)
    : programmer_(programmer), link_(link), ui_(ui), reader_(std::move(reader)) {}

bool HandEnrolment::AtReader(const std::string& IDText, const std::function<bool()>& call) {
    // A malformed ID never reaches the reader; the reader's minimum is known once connected.
    return CheckReaderId(ui_, IDText) && programmer_.WhileConnected(reader_, [&] {
        // Checked only after connecting, because the reader's minimum is read over the open
        // channel.
        return CheckReaderId(ui_, IDText, ReaderMinimumIdLength(link_)) && call();
    });
}

std::optional<std::string> HandEnrolment::GetUser(const std::string& IDText) {
    std::optional<std::string> found;
    AtReader(IDText, [&] {
        // programmer_.GetUser tells the person when the user is missing; returning false only ends
        // the connected call.
        if (const auto user = programmer_.GetUser(IDText)) found = TemplateText(*user);
        return found.has_value();
    });
    return found;
}

std::optional<std::string> HandEnrolment::EnrollUser(const std::string& IDText) {
    std::optional<std::string> enrolled;
    AtReader(IDText, [&] {
        ZelIdRecord id{};
        ZelUserRecord user;
        // zelTextToID returns 0 on success; an ID that cannot be converted gets the same message
        // as a refused enrolment.
        if (zelTextToID(IDText, id) == 0 &&
            link_.zelEnrollUser(link_.OpenChannel(), id, user) == kZelOk) {
            enrolled = TemplateText(user);
            return true;
        }
        ui_.Message(Text(0, "Unable to enroll User"), Text(0, "Enroll Failed"), Icon::Exclamation);
        return false;
    });
    return enrolled;
}

bool HandEnrolment::DeleteUser(const std::string& IDText) {
    return AtReader(IDText, [&] {
        ZelIdRecord id{};
        // Any failure, including an ID that cannot be converted, is reported as User Not Found.
        if (zelTextToID(IDText, id) == 0 && link_.zelDeleteUser(link_.OpenChannel(), id) == kZelOk)
            return true;
        ui_.Message(Text(0, "User Not Found"), Text(0, "Error Deleting palmgate"),
                    Icon::Exclamation);
        return false;
    });
}

}  // namespace tessera::readers
