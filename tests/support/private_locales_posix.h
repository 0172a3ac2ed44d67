// Locales made for the tests in a folder of their own (localedef), handed to
// the programs through LOCPATH, so that a test of a locale runs alike on a
// system that generated that locale and on a fresh one that did not. With
// LOCPATH set, a run sees only the locales in that folder and the built-in
// C and POSIX: the system's own are hidden.
#pragma once

#include <initializer_list>
#include <string>

// The folder holding the named locales, each one of "ja_JP.UTF-8",
// "C.UTF-8", "en_US.UTF-8" or "ja_JP.SJIS", made once per test program and removed when it
// ends. Empty, with *why telling what failed, when one cannot be made (no
// localedef, no locale sources).
std::string private_locales(std::initializer_list<const char*> names, std::string* why);

// An empty folder for LOCPATH: every locale but C and POSIX is missing, as
// on a system that never generated one.
std::string no_locales();
