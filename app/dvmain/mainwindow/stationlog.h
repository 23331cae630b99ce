#pragma once

#include <QString>

/// Writes an operational event to the log database; from any thread.
void logEvent(const QString& text);

/// A model, or a solution, as the log names it: "空" when there is none.
QString loggedModel(const QString& model);
