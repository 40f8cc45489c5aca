#pragma once
// Whether the program runs as a desktop test of itself (the test driver says so at start) rather
// than as the game a player started. The first answer is kept for the run.

namespace trivok {

class LocalhostUtil {
  public:
    static bool isLocalhost();
    // Called by the test driver before anything asks.
    static void markAsTestRun(bool testRun);
};

}  // namespace trivok
