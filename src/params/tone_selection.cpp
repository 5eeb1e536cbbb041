/*
 * Moves a part to the neighbouring program, going over into the next or previous bank where one
 * runs out and wrapping at both ends of the list. The only position kept is the part's own bank
 * word and program; the result goes out through SelectTone.
 */
#include "params/tone_selection.h"

#include <algorithm>
#include <iterator>

#include "engine/part.h"

namespace tessavilan {
namespace {

struct Bank {
    int word;
    int lastProgram;
};

// The order of the rows is the stepping order, and lastProgram is inclusive: after program 33 of
// the first row comes program 0 of the second.
constexpr Bank kBanks[] = {
    {MakeBankWord(0, 0), 33}, {MakeBankWord(0, 1), 29}, {MakeBankWord(0, 2), 19}, {MakeBankWord(0, 3), 16},
    {MakeBankWord(0, 4), 27}, {MakeBankWord(0, 5), 12}, {MakeBankWord(0, 6), 2},  {MakeBankWord(1, 0), 35},
    {MakeBankWord(1, 1), 35}, {MakeBankWord(1, 2), 35}, {MakeBankWord(1, 3), 35}, {MakeBankWord(1, 4), 35},
    {MakeBankWord(1, 5), 35}, {MakeBankWord(1, 6), 35},
};
constexpr size_t kBankCount = std::size(kBanks);

// kBankCount for a bank that is not in the list.
size_t RowOfBank(int word) {
    return std::ranges::find(kBanks, word, &Bank::word) - std::begin(kBanks);
}

}  // namespace

void SelectTone(CPart& part, int bankWord, int program) {
    part.OnControlChange(kCcBankMsb, BankMsbOf(bankWord));
    part.OnControlChange(kCcBankLsb, BankLsbOf(bankWord));
    part.ChangeProgram(program);
}

void SelectNextTone(CPart& part) {
    const int bankWord = part.GetParam().GetBankWord();
    const int program = part.GetParam().GetProgram() + 1;
    const size_t row = RowOfBank(bankWord);
    if (row < kBankCount && program > kBanks[row].lastProgram) {
        SelectTone(part, kBanks[(row + 1) % kBankCount].word, 0);
    } else {
        SelectTone(part, bankWord, program);
    }
}

void SelectPreviousTone(CPart& part) {
    const int bankWord = part.GetParam().GetBankWord();
    const int program = part.GetParam().GetProgram() - 1;
    if (program < 0) {
        // Adding kBankCount first keeps the unsigned index from dropping below 0: row 0 gives (0 +
        // 14 - 1) % 14 = 13, the last row. A bank that is not listed, row 14, lands there too.
        const Bank& previous = kBanks[(RowOfBank(bankWord) + kBankCount - 1) % kBankCount];
        SelectTone(part, previous.word, previous.lastProgram);
    } else {
        SelectTone(part, bankWord, program);
    }
}

}  // namespace tessavilan
