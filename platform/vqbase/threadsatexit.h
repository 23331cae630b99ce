#pragma once

/// Makes the program end only once the threads that Qt started have ended, a thread meant to outlive the
/// program aside. Called as the application object is made, so that the wait comes after Qt has destroyed
/// what it made since, its global thread pool among them.
void waitForQtThreadsAtExit();
