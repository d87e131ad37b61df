/*
 * Builds, on every call, a new list of the hand reader events that the audit event dialog offers.
 * Each code is paired with a text fetched through Text by its number, with the English wording
 * beside it.
 */
#include "audit/AuditEventChoices.h"

#include "base/Texts.h"

namespace tessera {

std::vector<AuditEventChoice> AuditEventChoices() {
    // Codes run 1 to 55 without gaps, so a choice's position in the vector is its code minus one.
    // The text numbers beside them skip values (19503, 19505, 19507 and others) and cannot be
    // worked out from the code, so a new code needs its own text number.
    return {
        {1, Text(19502, "User Enrolled")},          {2, Text(19504, "No Hand Read")},
        {3, Text(19506, "Identity Unknown")},       {4, Text(19509, "Exit Granted")},
        {5, Text(19510, "Score is ...")},           {6, Text(19512, "Access Denied")},
        {7, Text(19514, "Identity Verified")},      {8, Text(19516, "User Removed")},
        {9, Text(19518, "Enter Command Mode")},     {10, Text(19520, "Leave Command Mode")},
        {11, Text(19522, "Recalibrated")},          {12, Text(19523, "Two Man Timeout")},
        {13, Text(19525, "Door Forced Open")},      {14, Text(19527, "Tamper Activated")},
        {15, Text(19528, "Supervisor Override")},   {16, Text(19529, "User Added From Card")},
        {17, Text(19530, "Aux Input On")},          {18, Text(19532, "Request To Exit")},
        {19, Text(19533, "Aux Output On")},         {20, Text(19534, "Baud Rate Changed")},
        {21, Text(19535, "Messages Read")},         {22, Text(19537, "Unit Address Changed")},
        {23, Text(19538, "Site Code Changed")},     {24, Text(19540, "Time and Date Set")},
        {25, Text(19541, "Lock Setup Changed")},    {26, Text(19542, "Passwords Changed")},
        {27, Text(19543, "Reject Threshold Set")},  {28, Text(19544, "Aux Output Setup Chngd")},
        {29, Text(19545, "Printer Setup Changed")}, {30, Text(19546, "Ext Datalogs")},
        {31, Text(19547, "Door Open Too Long")},    {32, Text(19549, "Users Listed")},
        {33, Text(19550, "Database Saved")},        {34, Text(19551, "Database Restored")},
        {35, Text(19552, "Amnesty Punch Granted")}, {36, Text(19553, "Rej Override Changed")},
        {37, Text(19554, "Auth Level Changed")},    {38, Text(19555, "Oper Mode Changed")},
        {39, Text(19556, "Output Mode Changed")},   {40, Text(19557, "ID Length Changed")},
        {41, Text(19558, "Memory Cleared")},        {42, Text(19560, "Access Refused TZ")},
        {43, Text(19561, "Time Zones Changed")},    {44, Text(19562, "User Time Zone Changed")},
        {45, Text(19563, "Duress Alarm")},          {46, Text(19564, "Passage Mode Entered")},
        {47, Text(19566, "Secured Mode Entered")},  {48, Text(19568, "Aux Output Off")},
        {49, Text(19569, "Special Enrollment")},    {50, Text(19570, "Aux Unlock Wiegand")},
        {51, Text(19571, "Time Restrictions")},     {52, Text(19583, "Bad System Code")},
        {53, Text(19584, "Door Closed")},           {54, Text(19585, "Status Query")},
        {55, Text(19586, "Door Never Opened")},
    };
}

}  // namespace tessera
