#pragma once

#include <QString>

// The text the error display shows: the message, with a period appended when
// it is not empty and its last character's code lies above that of the period
// (so letters and digits get one; '.', ')', '"' and '!' do not).
QString completeErrorMessage(const QString &message);
