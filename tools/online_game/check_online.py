#!/usr/bin/env python3
"""End-to-end checks of the headless online game against the scripted service's table.

The client's events (online_game --json, or a file of them) are checked against the service's
transcript, independently of the C++ code: every dealt hand, turn, card, bid, trick winner and
score row the service pushed must be the event the client recorded, in order, and nothing else;
the player's seat must have played by its policy.

  check_online.py --program P --scenario S.json --policy passive|first-legal [--via-home]
                  [--time-scale N] [--one-game]
  check_online.py --events E.jsonl --transcript T.jsonl --policy passive|first-legal
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
WITH_SERVICE = os.path.join(HERE, "..", "fake_service", "with_service.py")
OWN_SEAT = 1


class CheckError(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckError(message)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def pushes(transcript):
    """(namespace, query element) of every push the service sent, in order."""
    out = []
    for event in transcript:
        if event.get("ev") != "send":
            continue
        text = event.get("text", "")
        if not text.startswith("<iq") or 'type="set"' not in text.split(">", 1)[0]:
            continue
        try:
            iq = ET.fromstring(text)
        except ET.ParseError:
            continue
        for child in iq:
            if child.tag.startswith("{tarsu:iq:"):
                ns = child.tag[1:].split("}")[0]
                # The payload's elements by their local names.
                for element in child.iter():
                    element.tag = element.tag.split("}")[-1]
                out.append((ns, child))
    return out


def texts(query, name):
    return [e.text or "" for e in query.iter(name)]


def text(query, name, default=""):
    found = query.find(name)
    return found.text or "" if found is not None else default


def expected_events(transcript):
    """The events the client must have recorded, from what the service pushed."""
    seats = {}
    events = []
    round_no, trick_no, legal = 0, 0, None
    for ns, q in pushes(transcript):
        if ns == "tarsu:iq:tableinfo":
            for seat in q.iter("seat"):
                seats[text(seat, "player")] = int(seat.get("index"))
        elif ns == "tarsu:iq:player_cards":
            round_no, trick_no = int(text(q, "round_no", "0")), 1
            cards = [int(c) for c in texts(q.find("card_list"), "card")]
            events.append({"event": "deal", "round": round_no, "hands": {str(OWN_SEAT): cards}})
        elif ns == "tarsu:iq:broadcast:bid":
            for seat in q.iter("seat"):
                events.append({"event": "bid", "round": round_no, "seat": int(seat.get("index")),
                               "bid": int(text(seat, "bid"))})
        elif ns == "tarsu:iq:broadcast:turn":
            if int(text(q, "playerindex", "0")) == OWN_SEAT:
                legal = [int(c) for c in texts(q.find("card_list"), "card")]
        elif ns == "tarsu:iq:broadcast:move":
            event = {"event": "card", "round": round_no, "trick": trick_no,
                     "seat": int(text(q, "index")), "card": int(text(q, "throw_card"))}
            if event["seat"] == OWN_SEAT:
                expect(legal is not None, "the service moved the player without a turn")
                event["legal"] = legal
                legal = None
            events.append(event)
        elif ns == "tarsu:iq:broadcast:winner":
            events.append({"event": "trick", "round": round_no, "trick": trick_no,
                           "winner": int(text(q, "index"))})
            trick_no += 1
        elif ns == "tarsu:iq:broadcast:leader":
            current = text(q, "current_round")
            totals = {}
            for board in q.iter("round"):
                if board.get("round_no") != current:
                    continue
                for seat in board.iter("seat"):
                    events.append({"event": "score", "round": int(current),
                                   "seat": int(seat.get("index")), "bid": int(text(seat, "bid")),
                                   "made": int(text(seat, "made")),
                                   "points": float(text(seat, "score")),
                                   "total": float(text(seat, "total_score"))})
                    totals[int(seat.get("index"))] = float(text(seat, "total_score"))
            winners = texts(q, "game_winner")
            if winners:
                highest = max(totals.values()) if totals else None
                events.append({"event": "end", "winners": [seats.get(w, 0) for w in winners],
                               "top": sorted(s for s, t in totals.items() if t == highest)})
    return events


def skipped_at_rejoin(events, expected):
    """The client's events with the run of the service's events it never showed put back.

    A table shown again after a dropped connection starts from the table as it stands: the
    items the screen had queued but not yet shown are dropped unseen. So after a drop the
    client's events are the service's with one run left out, where it rejoined."""
    k = 0
    while k < len(events) and k < len(expected) and events[k] == expected[k]:
        k += 1
    rest = len(events) - k
    if rest <= 0 or rest > len(expected) - k:
        return events
    start = len(expected) - rest
    if events[k:] == expected[start:]:
        return events[:k] + expected[k:start] + events[k:]
    return events


def check(events, transcript, policy):
    expected = expected_events(transcript)
    expect(expected and expected[-1]["event"] == "end", "the service did not play a whole game")
    dropped = any(e.get("ev") == "table-drop" for e in transcript)
    if dropped:
        events = skipped_at_rejoin(events, expected)
    for k, (got, want) in enumerate(zip(events, expected)):
        expect(got == want, "event %d: the client recorded %r, the service sent %r" % (k, got, want))
    expect(len(events) == len(expected),
           "the client recorded %d events, the service sent %d" % (len(events), len(expected)))
    # The hands the service dealt are the ones it pushed to the player.
    deals = [e for e in transcript if e.get("ev") == "table-deal"]
    dealt = [e["hands"][str(OWN_SEAT)] for e in deals]
    expect(dealt == [e["hands"][str(OWN_SEAT)] for e in events if e["event"] == "deal"],
           "the dealt hands")
    requests = [e for e in transcript if e.get("ev") == "table-request"]
    own = [r for r in requests if r["ns"] in ("tarsu:iq:bidvalue", "tarsu:iq:throwcard")]
    timeouts = [e for e in transcript if e.get("ev") == "table-timeout"]
    if policy == "passive":
        expect(not own, "a passive player sent %d bids or cards" % len(own))
        expect(len(timeouts) == 14 * len(deals), "the service played %d of the player's moves"
               % len(timeouts))
    else:
        expect(all(r["verdict"] == "accepted" for r in own), "a move of the player was refused")
        expect(len(own) == 14 * len(deals), "the player made %d moves" % len(own))
        expect(not timeouts, "the service played for the player %d times" % len(timeouts))
        for e in events:
            if e["event"] == "bid" and e["seat"] == OWN_SEAT:
                expect(e["bid"] == 3, "the player bid %d" % e["bid"])
            if e["event"] == "card" and e["seat"] == OWN_SEAT:
                expect(e["card"] == e["legal"][0], "not the first legal card: %r" % e)


def run_game(program, scenario, policy, json_output=True, extra=(), time_scale=1.0):
    with tempfile.TemporaryDirectory(prefix="check_online.") as work:
        transcript_path = os.path.join(work, "transcript.jsonl")
        # The program's clock runs N times as fast; the service's delays take 1/N.
        service_scale = ["--time-scale", repr(1.0 / time_scale)] if time_scale != 1 else []
        program_scale = ["--time-scale", repr(time_scale)] if time_scale != 1 else []
        command = [sys.executable, WITH_SERVICE, "--scenario", scenario, "--transcript",
                   transcript_path, "--timeout", "720", *service_scale, "--", program,
                   "127.0.0.1:{port}", "game.test", "tarsu.game.test", "--policy", policy,
                   *program_scale, *extra]
        if json_output:
            command.append("--json")
        # The table screen shows the items at its own pace (its holds, then
        # one a second): a whole game takes some minutes of its clock.
        result = subprocess.run(command, capture_output=True, text=True, timeout=780)
        if result.returncode != 0:
            raise CheckError("the game failed (%d): %s" % (result.returncode, result.stderr[-2000:]))
        return result.stdout, read_lines(transcript_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program")
    parser.add_argument("--scenario")
    parser.add_argument("--events")
    parser.add_argument("--transcript")
    parser.add_argument("--policy", choices=["passive", "first-legal"], required=True)
    parser.add_argument("--touch", choices=["tap", "drag"],
                        help="the player's cards played through the table screen")
    parser.add_argument("--via-home", action="store_true",
                        help="the program joins by taps on the home screen")
    parser.add_argument("--time-scale", type=float, default=1.0,
                        help="the program's clock runs N times as fast, the service's times 1/N")
    parser.add_argument("--one-game", action="store_true",
                        help="only the checked game, not the form for a person")
    options = parser.parse_args()
    try:
        if options.events:
            check(read_lines(options.events), read_lines(options.transcript), options.policy)
        else:
            extra = ["--via-home"] if options.via_home else []
            if options.touch:
                extra += ["--touch", options.touch]
            output, transcript = run_game(options.program, options.scenario, options.policy,
                                          extra=extra, time_scale=options.time_scale)
            check([json.loads(line) for line in output.splitlines() if line.strip()], transcript,
                  options.policy)
            if options.one_game:
                print("ok")
                return 0
            # The form for a person plays a whole game too.
            output, _ = run_game(options.program, options.scenario, options.policy, False, extra,
                                 options.time_scale)
            expect("Scoreboard after round" in output and "Winner: " in output,
                   "the game for a person: %s" % output[-500:])
            if options.via_home:
                expect("tap PLAY NOW\ntap Play Now boot 500\n" in output,
                       "the taps on the home screen: %s" % output[:800])
            # Bad arguments are refused with a usage line.
            for bad in (["127.0.0.1:1"], ["nowhere", "d", "s"], ["127.0.0.1:1", "d", "s",
                                                                 "--policy", "bogus"],
                        ["127.0.0.1:1", "d", "s", "--time-scale", "0"]):
                result = subprocess.run([options.program, *bad], capture_output=True, text=True,
                                        timeout=60)
                expect(result.returncode == 2 and "usage" in result.stderr, "refused: %r" % bad)
    except CheckError as error:
        print("FAILED: %s" % error, file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
