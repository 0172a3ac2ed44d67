/*
 * Builds a batch report that needs no context and passes each note straight to print_diagnostic.
 */
#include "cli/diagnostic_report.h"

#include "common/diagnostic_line.h"

namespace {

void note_to_console(void*, const char* path, Status status, const Diagnosis& diagnosis) {
    print_diagnostic(path, status, diagnosis);
}

}  // namespace

BatchReport diagnostic_report() { return BatchReport{nullptr, note_to_console}; }
