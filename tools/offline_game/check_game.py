#!/usr/bin/env python3
"""End-to-end checks of the headless offline game.

Runs offline_game with --json and checks the whole game against the table's
rules, independently of the C++ code: one card per seat a trick in turn from
the leader, every card held and legal, the trick winner, the score formula,
the round leads and the winners. The save-resume scenario stops a game after
a number of server steps, resumes it from the same directory and checks the
two outputs as one game.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

SPADE = 4


def suit(card):
    return (card - 1) // 13 + 1


def value(card):
    return (card - 1) % 13 + 1


def rank(card):
    """A card's rank within its suit: the Ace highest."""
    return 2000 if value(card) == 1 else value(card)


def legal_cards(hand, floor, lead_suit):
    """The legal cards of |hand| (in hand order) on the cards |floor|."""
    if not floor:
        return list(hand)
    on_suit = [rank(c) for c in floor if suit(c) == lead_suit]
    best = max(on_suit) if on_suit else -1
    lead = [c for c in hand if suit(c) == lead_suit]
    beating = [c for c in lead if rank(c) > best or value(c) == 1]
    if lead:
        return beating or lead
    spades = [c for c in hand if suit(c) == SPADE]
    return spades or list(hand)


def trick_winner(plays, lead_suit):
    """The seat that wins a trick of (seat, card) plays."""
    spades = [(rank(c), s) for s, c in plays if suit(c) == SPADE]
    if spades:
        return max(spades)[1]
    return max((rank(c), s) for s, c in plays if suit(c) == lead_suit)[1]


class GameError(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise GameError(message)


def check_game(events, policy, rounds=2):
    hands = {}
    bids = {}
    made = {}
    totals = {s: 0.0 for s in range(1, 5)}
    round_no = 0
    leader = None
    plays = []
    trick_no = 0
    scores_seen = 0
    ended = False
    for event in events:
        kind = event["event"]
        expect(not ended, "an event after the end: %r" % event)
        if kind == "deal":
            round_no = event["round"]
            hands = {int(s): list(cards) for s, cards in event["hands"].items()}
            expect(sorted(hands) == [1, 2, 3, 4], "four hands")
            expect(all(len(h) == 13 for h in hands.values()), "13 cards a hand")
            expect(sorted(c for h in hands.values() for c in h) == list(range(1, 53)),
                   "the deal is one whole deck")
            bids, made, plays, trick_no = {}, {s: 0 for s in range(1, 5)}, [], 1
            leader = round_no % 4 + 1
        elif kind == "bid":
            expect(event["round"] == round_no, "bid of the current round")
            bids[event["seat"]] = event["bid"]
            if event["seat"] == 1:
                expect(event["bid"] == (3 if policy == "first-legal" else 2),
                       "the player's bid under %s" % policy)
        elif kind == "card":
            expect(len(bids) == 4, "cards are played after the four bids")
            expect(event["round"] == round_no and event["trick"] == trick_no,
                   "card of the current trick: %r" % event)
            seat, card = event["seat"], event["card"]
            expected_seat = (leader - 1 + len(plays)) % 4 + 1
            expect(seat == expected_seat, "seat %d plays, seat %d expected" % (seat, expected_seat))
            expect(card in hands[seat], "seat %d holds card %d" % (seat, card))
            lead_suit = suit(plays[0][1]) if plays else None
            legal = legal_cards(hands[seat], [c for _, c in plays], lead_suit)
            expect(card in legal, "card %d of seat %d is legal (%r)" % (card, seat, legal))
            if seat == 1:
                expect(event.get("legal") == legal,
                       "the legal cards offered: %r, expected %r" % (event.get("legal"), legal))
                if policy == "first-legal":
                    expect(card == legal[0], "the first legal card is played")
            else:
                expect("legal" not in event, "legal cards only on the player's turn")
            hands[seat].remove(card)
            plays.append((seat, card))
        elif kind == "trick":
            expect(event["round"] == round_no and event["trick"] == trick_no, "trick numbering")
            expect(len(plays) == 4, "four cards a trick")
            winner = trick_winner(plays, suit(plays[0][1]))
            expect(event["winner"] == winner,
                   "trick %d: winner %d, expected %d" % (trick_no, event["winner"], winner))
            made[winner] += 1
            leader = winner
            plays = []
            trick_no += 1
        elif kind == "score":
            expect(trick_no == 14 and all(not h for h in hands.values()), "scores after 13 tricks")
            seat = event["seat"]
            expect(event["bid"] == bids[seat] and event["made"] == made[seat],
                   "seat %d: bid and tricks made" % seat)
            bid, got = bids[seat], made[seat]
            points = -bid if got < bid else bid + 0.1 * (got - bid)
            expect(abs(event["points"] - points) < 1e-9, "seat %d: points %r" % (seat, points))
            totals[seat] += points
            expect(abs(event["total"] - totals[seat]) < 1e-9, "seat %d: total" % seat)
            scores_seen += 1
        elif kind == "end":
            expect(scores_seen == 4 * rounds and round_no == rounds, "the end after every round")
            best = max(max(totals.values()), -100)
            expect(event["winners"] == ([1] if abs(totals[1] - best) < 1e-9 else []),
                   "winners %r for totals %r" % (event["winners"], totals))
            highest = max(totals.values())
            expect(event["top"] == [s for s in sorted(totals) if abs(totals[s] - highest) < 1e-9],
                   "top %r for totals %r" % (event["top"], totals))
            ended = True
        else:
            raise GameError("unknown event %r" % event)
    expect(ended, "the game ends")


def run(program, *args):
    result = subprocess.run([program, "--json", *args], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise GameError("%s %s failed (%d): %s" % (program, " ".join(args), result.returncode,
                                                   result.stderr))
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


def scenario_game(program, policy, seeds):
    for seed in seeds:
        events = run(program, "--policy", policy, "--seed", str(seed))
        check_game(events, policy)
        again = run(program, "--policy", policy, "--seed", str(seed))
        expect(again == events, "seed %d repeats the game" % seed)
    # Bad arguments are refused with a usage line.
    for bad in (["--policy", "bogus"], ["--seed", "-1"], ["--save-at", "5"], ["--frobnicate"]):
        result = subprocess.run([program, *bad], capture_output=True, text=True, timeout=60)
        expect(result.returncode == 2 and "usage" in result.stderr, "refused: %r" % bad)
    # The human-readable form plays the same game.
    result = subprocess.run([program, "--policy", policy, "--seed", str(seeds[0])],
                            capture_output=True, text=True, timeout=120)
    expect(result.returncode == 0 and "Winner" in result.stdout, "the game for a person")
    # A normal run logs no warning or error (and nothing at all below, without --verbose).
    expect(result.stderr == "", "a normal run is quiet: %s" % result.stderr[-300:])
    # The asset pack is the resource root: the card sheet loads.
    expect("cards.plist" not in result.stderr, "the card sheet is found: %s" % result.stderr[-300:])


def scenario_touch(program, touch, seeds):
    # The player's cards played by touches on the table screen, the first
    # legal card each time (the program itself fails when the undimmed cards
    # are not the legal ones, or a card cannot be touched).
    for seed in seeds:
        events = run(program, "--policy", "first-legal", "--touch", touch, "--seed", str(seed))
        check_game(events, "first-legal")
        again = run(program, "--policy", "first-legal", "--touch", touch, "--seed", str(seed))
        expect(again == events, "seed %d repeats the touched game" % seed)
        own = [e for e in events if e["event"] == "card" and "legal" in e]
        expect(len(own) == 26, "seed %d: the player played %d cards" % (seed, len(own)))
    for bad in (["--touch", touch], ["--policy", "first-legal", "--touch", "poke"]):
        result = subprocess.run([program, *bad], capture_output=True, text=True, timeout=60)
        expect(result.returncode == 2 and "usage" in result.stderr, "refused: %r" % bad)


def scenario_save_resume(program, seeds, steps):
    for seed in seeds:
        for policy in ("passive", "first-legal"):
            for step in steps:
                with tempfile.TemporaryDirectory() as directory:
                    saved = os.path.join(directory, "gamedata.json")
                    first = run(program, "--policy", policy, "--seed", str(seed),
                                "--save-at", str(step), "--dir", directory)
                    expect(os.path.exists(saved), "step %d: the game is saved" % step)
                    second = run(program, "--policy", policy, "--seed", str(seed + 1),
                                 "--dir", directory)
                    expect(not os.path.exists(saved), "the finished game leaves no save file")
                    try:
                        check_game(first + second, policy)
                    except GameError as error:
                        raise GameError("seed %d, %s, saved at step %d: %s"
                                        % (seed, policy, step, error))


def scenario_refused_save(program):
    # A save that cannot be read is refused: a fresh game is played and the
    # program says so.
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "gamedata.json"), "w") as saved:
            saved.write("{ this is not a saved game")
        result = subprocess.run([program, "--seed", "7", "--dir", directory],
                                capture_output=True, text=True, timeout=120)
        expect(result.returncode == 0, "a refused save still plays: %s" % result.stderr)
        expect("Resumed" not in result.stdout, "a refused save is not reported as resumed")
        expect("The saved game could not be resumed; a fresh game starts" in result.stdout,
               "a refused save is reported")
        expect("Winner" in result.stdout, "the fresh game is played to its end")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--scenario", required=True,
                        choices=["passive", "first-legal", "save-resume", "touch-tap", "touch-drag"])
    options = parser.parse_args()
    try:
        if options.scenario == "save-resume":
            scenario_save_resume(options.program, [3, 8], [1, 2, 3, 5, 8, 13, 30, 57, 120, 200])
            scenario_refused_save(options.program)
        elif options.scenario.startswith("touch-"):
            scenario_touch(options.program, options.scenario[len("touch-"):], [1, 2, 3, 42, 1000])
        else:
            scenario_game(options.program, options.scenario, [1, 2, 3, 42, 1000, 4294967295])
    except GameError as error:
        print("FAILED: %s" % error, file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
