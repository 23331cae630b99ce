#pragma once

class QString;

/// Writes an operational event to the log database; from any thread.
void logEvent(const QString& text);
