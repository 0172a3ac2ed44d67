#include "cli/status_messages.h"

// Placeholder until the message table lands.
const char* status_message(Status) { return nullptr; }
void print_status(Status) {}
void print_banner() {}
