// The match module's part of the server: its world section, its tables and its routes.
#include <string>
#include <vector>

#include "server/core/Modules.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/match/Matches.h"
#include "server/match/MatchWorld.h"

namespace Ornavel::Server {

// A failure to read or convert matches.json leaves here as a WorldError, raised by
// LoadMatchSection.
void LoadMatchWorld(World& world) { Match::LoadMatchSection(world); }

void RegisterMatchRoutes(Router& router, Store& store) {
    // The tables are migrated before the routes are added, because the match handlers query them
    // without checking that they exist.
    Match::MigrateMatches(store);
    router.Add({Method::Get, "match/new", {"type", "params"}, Form::Signed, true, Match::NewMatch});
    router.Add({Method::Post, "match/cancel", {"match_id"}, Form::Signed, true, Match::CancelMatch});
    router.Add({Method::Post, "match/finish", {"match_id"}, Form::Signed, true, Match::FinishMatch});
    router.Add({Method::Get, "match/opponent", {"match_id"}, Form::Signed, true, Match::MatchOpponent});
    // SendRound walks this same list when it reads the figures, so a name added to RoundFields
    // becomes a parameter of this route at once. This is the one route here added with
    // Form::CodeFirst; the others use Form::Signed.
    router.Add({Method::Post, "match/round", Match::RoundFields(), Form::CodeFirst, true, Match::SendRound});
    router.Add({Method::Get, "match/round/result", {"match_id", "round_number"}, Form::Signed, true,
                Match::RoundResult});
    router.Add({Method::Post, "match/double_reward", {"match_id"}, Form::Signed, true, Match::DoubleReward});
    router.Add({Method::Post, "user/captcha/create", {"action"}, Form::Signed, true, Match::CreateCaptcha});
    router.Add({Method::Post, "user/captcha/answer", {"captcha_id", "answer"}, Form::Signed, true,
                Match::AnswerCaptcha});
}

}  // namespace Ornavel::Server
