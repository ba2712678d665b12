/*
 * Answers four actions with a log line each; skill 2 keeps the base's answer.
 */
#include "heroes/test_hero/test_sample.h"

#include "engine/core/log.h"

void TestSample::LaunchSkill1() { ae::Log::Info("sample lauch skill 1"); }
void TestSample::LaunchSkill3() { ae::Log::Info("sample lauch skill 3"); }
void TestSample::Attack() { ae::Log::Info("sample lauch Attack"); }
void TestSample::Flash() { ae::Log::Info("sample lauch Flash"); }
