// SPDX-License-Identifier: GPL-2.0-or-later
// Checks run in a forked child: one that changes what the whole process is (its user, its limits,
// its standard streams) must not change the test program, and a hang or a crash shows as a
// result instead of stopping the tests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace report_test {

struct User {
  const char* name;  // for failure messages: "this user", "unprivileged user"
  uid_t uid;
  gid_t gid;
  bool dropsPrivileges;  // the child gives up root before the check
};

// The users the file-writing rules are checked as: the test's own user, and when that is root
// (as in CI) also an unprivileged one (nobody, uid 65534), for whom refusals are real.
std::vector<User> TestUsers();

// A user that is neither root nor any of TestUsers(), to own files that belong to "another user".
uid_t OtherUid();

// Runs `check` in a forked child as `user` and returns the text it returned; when the child
// cannot become that user, dies, or runs longer than `seconds`, a text that says so.
std::string RunInChild(const User& user, const std::function<std::string()>& check,
                       unsigned seconds = 20);

}  // namespace report_test
