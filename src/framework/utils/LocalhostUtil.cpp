/*
 * Freezes the mark at the first question: a later markAsTestRun changes g_testRun but no longer
 * the answer.
 */
#include "framework/utils/LocalhostUtil.hpp"

#include <optional>

namespace trivok {

namespace {
bool g_testRun = false;
std::optional<bool> g_answer;
}  // namespace

bool LocalhostUtil::isLocalhost() {
    if (!g_answer) g_answer = g_testRun;
    return *g_answer;
}

void LocalhostUtil::markAsTestRun(bool testRun) {
    g_testRun = testRun;
}

}  // namespace trivok
