#pragma once

#include "devices/kinds/Scanner.h"
#include "families/objstorescanner/ScanProfile.h"

namespace tavdex {

/// One data exchange with an object-store scanner, under its state lock. A scan profile is posted, and anything else is
/// a command on the "scanBidi" connection.
///
/// Which scheme a scanner answers on is learned by trying, and kept in its property "HttpPostSecureFlag":
///
///             unreachable, 401 or 503          unreachable            unreachable
///     absent -------------------------> HTTPS -------------> HTTP ---------------> absent, and the exchange fails
///                                             <---- 503 ----
class ObjStoreScannerBidiStrategy
{
public:
    /// The posts of one exchange, whatever they answer. When they are used up it fails with ERROR_GEN_FAILURE.
    static constexpr int kMaxPosts = 10;

    static Status exchange(Scanner& scanner, ClientId clientId, Data& request, Data& response);

private:
    struct PostRetryState
    {
        const ScanProfile& profile;
        bool done = false;
        Status result = ERROR_GEN_FAILURE;
    };

    static Status exchangeData(Scanner& scanner, ClientId clientId, Data& request, Data& response);
    static Status exchangeDataHttpPost(Scanner& scanner, ClientId clientId, const ScanProfile& profile, Data& response);
    /// Judges a post: either ends the exchange, or prepares the scanner's properties for the next attempt.
    static void postWithRetry(PostRetryState& retry, Status status, std::string& properties, Scanner& scanner);
    /// Puts the profile's credentials and certificate choices where the transport looks for them.
    static void applyHttpPostSettings(const ScanProfile& profile, std::string& properties);
};

} // namespace tavdex
