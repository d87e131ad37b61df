#pragma once
// Status numbers: kSuccess (-1) or an error number. Application errors are 0x80040000 plus
// a small number; the networked reader interface uses 600 to 621.

#include <cstdint>
#include <map>
#include <string>

#include "platform/Ui.h"

namespace tessera {

using Status = std::int32_t;

constexpr Status kSuccess = -1;
constexpr Status kErrBase = static_cast<Status>(0x80040000u);

constexpr Status AppError(int offset) { return kErrBase + offset; }

constexpr Status errFileNotFound = AppError(1);
constexpr Status errRegistryEntryNotFound = AppError(2);
constexpr Status errEnterPassword = AppError(3);
constexpr Status errPasswordsDoNotMatch = AppError(4);
constexpr Status errInvalidOperatorName = AppError(5);
constexpr Status errOperatorNameTooShort = AppError(6);
constexpr Status errLoginFailed = AppError(8);
constexpr Status errUserDataInvalid = AppError(9);
constexpr Status errMasterFacilityMissing = AppError(10);
constexpr Status errDemoFacilityMissing = AppError(11);
constexpr Status errNoDaysSelected = AppError(18);
constexpr Status errNameAlreadyUsed = AppError(19);
constexpr Status errCannotSpanMidnight = AppError(20);
constexpr Status errEndBeforeStart = AppError(22);
constexpr Status errHolidayOverlap = AppError(23);
constexpr Status errNameMissing = AppError(26);
constexpr Status errOrphanAlmanacRecords = AppError(37);
constexpr Status errFileNameInvalid = AppError(41);
constexpr Status errCardDataTooShort = AppError(50);
constexpr Status errNoZelDevice = AppError(51);
constexpr Status errNotOpen = AppError(52);
constexpr Status errKeywayInvalid = AppError(53);
constexpr Status errKeyCodeInvalid = AppError(54);
constexpr Status errCredentialHistoriesUnavailable = AppError(55);
constexpr Status errMasterFacilityUnreadable = AppError(57);
constexpr Status errNoAudits = AppError(59);
constexpr Status errAuditsNotStored = AppError(60);
constexpr Status errAuditsLost = AppError(61);
constexpr Status errDeviceConnectFailed = AppError(62);
constexpr Status errUserNameChanged = AppError(80);
constexpr Status errNotSupported = AppError(82);
constexpr Status errCapacityExceeded = AppError(83);
// A door calendar link that already exists, or is missing, for an auto-unlock.
constexpr Status errDoorCalendarLink = AppError(85);
constexpr Status errAutoUnlockNotFound = AppError(86);
constexpr Status errGroupNameInvalid = AppError(89);
constexpr Status errMiddleInitialInvalid = AppError(90);
constexpr Status errHomePhoneInvalid = AppError(91);
constexpr Status errWorkPhoneInvalid = AppError(92);
constexpr Status errCellPhoneInvalid = AppError(93);
constexpr Status errAddressInvalid = AppError(94);
constexpr Status errIdInvalid = AppError(95);
constexpr Status errNotesInvalid = AppError(96);
constexpr Status errEmailInvalid = AppError(97);
constexpr Status errTarnexIdNotFound = AppError(98);
constexpr Status errReaderAddressOneMissing = AppError(99);
constexpr Status errLastNameInvalid = AppError(100);
constexpr Status errFirstNameInvalid = AppError(101);
constexpr Status errNotFound = AppError(102);
constexpr Status errCredentialUnreadable = AppError(103);
constexpr Status errInvalidPath = AppError(105);
constexpr Status errIdAlreadyUsed = AppError(106);
constexpr Status errNoDataFound = AppError(107);
// The last access right of a Tarnex door is gone: the door cannot be programmed.
constexpr Status errLastTarnexRight = AppError(110);

constexpr Status errInterfaceAlreadyConnected = 600;
constexpr Status errTcpOpen = 601;
constexpr Status errInterfaceOpenTimeout = 602;
constexpr Status errInterfaceClose = 603;
constexpr Status errInterfaceNotOpen = 610;
constexpr Status errFirmwareTooOld = 620;
constexpr Status errNoReplyFromController = 621;

// Errors of the storage engine: this base plus the engine's extended result code. The
// engine's description is registered in the error collection when the error happens.
constexpr Status kEngineErrorBase = 10000;
constexpr Status EngineError(int engineCode) { return kEngineErrorBase + engineCode; }

// Texts registered at run time for error numbers without a text of their own.
class clsErrorCollection {
public:
    void AddErrorMessage(Status number, std::string text);
    // Empty when nothing is registered.
    std::string GetErrorMessage(Status number) const;
    void Clear() { messages_.clear(); }

private:
    std::map<Status, std::string> messages_;
};

clsErrorCollection& ProcessErrorCollection();

// The message for an error number. The description is the caller's own text for the error;
// it may be replaced by a registered text, and is cleared for errUserNameChanged.
std::string ErrorText(Status number, std::string& description);
std::string ErrorText(Status number);
// Tells the person of a failure (its ErrorText under the title); returns the status.
Status ReportFailure(Ui& ui, Status status, const std::string& title);

}  // namespace tessera
