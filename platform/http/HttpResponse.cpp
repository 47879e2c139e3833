/*
 * Maps each transfer outcome to the text of its enumerator, with string literals behind the
 * returned views, so a view stays valid for the whole run.
 */
#include "platform/http/HttpResponse.h"

namespace Platform {

std::string_view ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Pending:
            return "Pending";
        case HttpOutcome::Completed:
            return "Completed";
        case HttpOutcome::HostNotResolved:
            return "HostNotResolved";
        case HttpOutcome::TimedOut:
            return "TimedOut";
        case HttpOutcome::Aborted:
            return "Aborted";
        case HttpOutcome::TlsFailure:
            return "TlsFailure";
        case HttpOutcome::ConnectionRefused:
            return "ConnectionRefused";
        case HttpOutcome::InsecureRedirect:
            return "InsecureRedirect";
        case HttpOutcome::TooLarge:
            return "TooLarge";
        case HttpOutcome::FileError:
            return "FileError";
        case HttpOutcome::TransportError:
            return "TransportError";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new outcome is not handled above.
    return "Unknown";
}

}  // namespace Platform
