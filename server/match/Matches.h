#pragma once
// The match operations of the protocol: a new match and its opponent search (another player who
// searches at the same time, or a bot after the wait), the exchange of rounds, the verdicts, the
// end with its rewards, the reward doubling, and the captcha that may guard a new match. Matches
// are rows of the store, so a restarted server carries on every match where it stood.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ornavel::Server {
class Store;
struct Call;
}  // namespace Ornavel::Server

namespace Ornavel::Server::Match {

// Creates the match tables once.
void MigrateMatches(Store& store);

nlohmann::json NewMatch(Call& call);          // match/new: type [, params]
nlohmann::json MatchOpponent(Call& call);     // match/opponent: match_id
nlohmann::json CancelMatch(Call& call);       // match/cancel: match_id
nlohmann::json FinishMatch(Call& call);       // match/finish: [match_id]
nlohmann::json SendRound(Call& call);         // match/round: the 28 fields
nlohmann::json RoundResult(Call& call);       // match/round/result: match_id, round_number
nlohmann::json DoubleReward(Call& call);      // match/double_reward: match_id
nlohmann::json CreateCaptcha(Call& call);     // user/captcha/create: action
nlohmann::json AnswerCaptcha(Call& call);     // user/captcha/answer: captcha_id, answer

// The 28 fields of `match/round` in their send and signing order.
const std::vector<std::string>& RoundFields();

}  // namespace Ornavel::Server::Match
