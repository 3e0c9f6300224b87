"""Tests of the hosted table: the computer players' rules, and a whole round played by a raw client."""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import table  # noqa: E402
from test_fake_service import Client, ServiceCase  # noqa: E402

C, D, H, S = 1, 2, 3, 4


def card(s, v):
    return v + 13 * (s - 1)


class RulesTest(unittest.TestCase):

    def test_trick_winner(self):
        cases = [
            ({1: card(H, 5), 2: card(H, 13), 3: card(S, 2), 4: card(H, 1)}, H, 3),
            ({1: card(D, 12), 2: card(D, 1), 3: card(C, 13), 4: card(D, 13)}, D, 2),
            ({1: card(S, 13), 2: card(S, 1), 3: card(S, 12), 4: card(H, 1)}, S, 2),
            ({2: card(C, 2), 3: card(C, 10), 4: card(D, 1), 1: card(C, 9)}, C, 3),
        ]
        for floor, lead, winner in cases:
            self.assertEqual(table.trick_winner(floor, lead), winner, floor)

    def test_legal_cards(self):
        cases = [
            ({1: card(H, 12)}, H, [card(H, 13), card(H, 3), card(C, 1)], [card(H, 13)]),
            ({1: card(H, 12), 2: card(H, 1)}, H, [card(H, 13), card(H, 3)],
             [card(H, 13), card(H, 3)]),
            ({2: card(H, 1), 1: card(H, 12)}, H, [card(H, 13), card(H, 3)],
             [card(H, 13), card(H, 3)]),
            ({1: card(H, 5)}, H, [card(C, 1), card(S, 2), card(S, 9)], [card(S, 2), card(S, 9)]),
            ({1: card(H, 5)}, H, [card(C, 1), card(D, 3)], [card(C, 1), card(D, 3)]),
            ({}, 0, [card(C, 1), card(D, 3)], [card(C, 1), card(D, 3)]),
        ]
        for floor, lead, hand, legal in cases:
            self.assertEqual(table.legal_cards(hand, floor, lead), legal, (floor, hand))

    def test_computer_card_following_and_leading(self):
        rng = table.random.Random(1)
        floor = {1: card(H, 12)}
        cases = [
            ([card(D, 4), card(H, 3), card(H, 13)], card(H, 13)),
            ([card(H, 3), card(H, 2), card(C, 5)], card(H, 3)),
            ([card(H, 3), card(S, 4), card(H, 2)], card(H, 3)),
            ([card(S, 5), card(C, 2), card(S, 9)], card(S, 9)),
            ([card(C, 2), card(D, 7)], card(C, 2)),
        ]
        for hand, chosen in cases:
            self.assertEqual(table.computer_card(hand, floor, H, rng), chosen, hand)
        self.assertEqual(table.computer_card([card(C, 2)], {}, 0, rng), card(C, 2))
        self.assertEqual(table.computer_card([card(C, 2), card(D, 3)], {}, 0, rng), card(C, 2))
        for _ in range(50):  # the last card in hand order is never led
            self.assertNotEqual(table.computer_card([1, 2, 3, 4], {}, 0, rng), 4)

    def test_bids_and_points(self):
        low = [card(H, 2), card(H, 3), card(D, 4), card(D, 5), card(C, 6), card(C, 7), card(C, 8)]
        cases = [
            ([card(S, 1), card(S, 13), card(S, 5), card(S, 4), card(S, 3), card(H, 13)] + low, 3),
            ([card(S, v) for v in range(2, 8)] + low, 3),
            ([card(S, 1), card(S, 2), card(S, 3), card(S, 4), card(S, 5)] + low + [card(H, 4)], 3),
            ([card(S, 2), card(S, 3), card(S, 4), card(S, 5)] + low + [card(H, 4), card(H, 5)], 1),
        ]
        for hand, bid in cases:
            self.assertEqual(table.computer_bid(hand), bid, hand)
        self.assertAlmostEqual(table.round_points(3, 5), 3.2)
        self.assertEqual(table.round_points(4, 3), -4)
        self.assertEqual(table.round_points(2, 2), 2)
        self.assertEqual(table.number_text(3.2), "3.2")
        self.assertEqual(table.number_text(-4.0), "-4")


JOIN = ('<iq type="set" to="tarsu.game.test" id="N12Tarsu_Jabber19JoinPublicTableTaskE0">'
        '<query xmlns="tarsu:iq:jointable"><bet_value xmlns="tarsu:iq:jointable">100</bet_value>'
        '<message xmlns="tarsu:iq:jointable"/></query></iq>')
TABLE = "table-1@tarsu.game.test"
IQ = re.compile(rb"<iq\b[^>]*?(?:/>|>.*?</iq>)", re.S)


def attr(iq, name):
    found = re.search(r'\b%s="([^"]*)"' % name, iq)
    return found.group(1) if found else None


def texts(iq, name):
    return re.findall(r"<%s>([^<]*)</%s>" % (name, name), iq)


class TablePlayer(Client):
    """Acknowledges every push and keeps them in arrival order."""

    def next_iq(self, timeout=5.0):
        while True:
            found = IQ.search(self.buf)
            if found:
                self.buf = self.buf[found.end():]
                iq = found.group(0).decode()
                if attr(iq, "type") == "set":
                    self.send('<iq type="result" to="%s" id="%s"/>' % (attr(iq, "from"), attr(iq, "id")))
                return iq
            if not self._read(timeout) and self.eof:
                raise AssertionError("stream ended in %r" % self.buf)

    def until(self, ns, timeout=5.0):
        """The iqs up to and including the next one whose query is in |ns|."""
        seen = []
        while True:
            iq = self.next_iq(timeout)
            seen.append(iq)
            if 'xmlns="%s"' % ns in iq:
                return seen


def request(ns, number, task, inside="", to=TABLE):
    body = '<query xmlns="%s">%s</query>' % (ns, inside) if inside else '<query xmlns="%s"/>' % ns
    return '<iq type="set" to="%s" id="N12Tarsu_Jabber%d%sE%d">%s</iq>' % (
        to, len(task), task, number, body)


def bid(number, value):
    return request("tarsu:iq:bidvalue", number, "SendBetValueTask",
                   '<value xmlns="tarsu:iq:bidvalue">%s</value>' % value)


def throw(number, value):
    return request("tarsu:iq:throwcard", number, "ThrowCardTask", "<card>%d</card>" % value)


class HostedTableTest(ServiceCase):

    def play(self, scen_table, time_scale=0.02):
        port = self.start({"service_jid": "tarsu.game.test",
                           "login": {"user": "alice", "domain": "game.test"},
                           "table": scen_table}, extra=("--time-scale", str(time_scale)))
        client = TablePlayer(port)
        self.addCleanup(client.close)
        client.login()
        return client

    def test_a_whole_round_with_a_bid_and_cards_taken_and_refused(self):
        client = self.play({"seed": 7})
        client.send(JOIN)
        answer = client.next_iq()
        self.assertEqual(answer, '<iq type="result" id="N12Tarsu_Jabber19JoinPublicTableTaskE0" '
                         'from="tarsu.game.test" to="alice@game.test/Tarsu"><query '
                         'xmlns="tarsu:iq:jointable"><message>Joined</message></query></iq>')
        snapshot = client.next_iq()
        self.assertEqual(attr(snapshot, "from"), TABLE)
        self.assertIn('<seat index="1"><player>alice@game.test</player>', snapshot)
        self.assertIn('xmlns="tarsu:iq:broadcast:gamestart"', client.next_iq())
        dealer = client.next_iq()
        self.assertIn('<query xmlns="tarsu:iq:announcedealer"><dealer>alice@game.test</dealer></query>',
                      dealer)
        self.assertEqual(attr(dealer, "from"), TABLE)
        hand_push = client.next_iq()
        self.assertIn('xmlns="tarsu:iq:player_cards"', hand_push)
        hand = [int(c) for c in texts(hand_push, "card")]
        self.assertEqual(len(hand), 13)
        client.send(throw(0, hand[0]))            # a card while bidding: refused
        refused = client.next_iq()
        self.assertEqual(attr(refused, "type"), "error")
        self.assertIn("<card>%d</card>" % hand[0], refused)
        client.send(bid(0, 3))
        self.assertIn("<value>3</value>", client.next_iq())
        bids = client.next_iq()
        self.assertIn('<seat index="1"><playerid>alice@game.test</playerid><bid>3</bid></seat>', bids)
        client.send(bid(1, 4))                    # a second bid: out of turn

        kinds = []
        throws = 1
        refused_once = False
        while True:
            iq = client.next_iq()
            ns = re.search(r'<query xmlns="([^"]+)"', iq)
            kinds.append(attr(iq, "type") if attr(iq, "type") != "set" else ns.group(1))
            if "tarsu:iq:broadcast:leader" in kinds[-1]:
                break
            if kinds[-1] == "tarsu:iq:broadcast:turn" and "<playerindex>1<" in iq:
                legal = [int(c) for c in texts(iq, "card")]
                if not refused_once:
                    illegal = [c for c in range(1, 53) if c not in legal][0]
                    client.send(throw(throws, illegal))
                    throws += 1
                    refused_once = True
                client.send(throw(throws, legal[0]))
                throws += 1
        self.assertEqual(kinds.count("tarsu:iq:broadcast:winner"), 13)
        self.assertEqual(kinds.count("tarsu:iq:broadcast:move"), 52)
        self.assertEqual(kinds.count("tarsu:iq:broadcast:turn"), 52)
        self.assertEqual(kinds.count("tarsu:iq:broadcast:challcolor"), 13)
        self.assertEqual(kinds.count("result"), 13)  # every card of the client taken
        self.assertEqual(kinds.count("error"), 2)    # the second bid and the illegal card
        self.assertIn('xmlns="tarsu:iq:updatemoney"', client.next_iq())
        self.assertIn('xmlns="tarsu:iq:userlevelup"', client.next_iq())
        client.send("</stream:stream>")
        client.wait_eof()
        self.assertEqual(self.finish(), 0, self.violations())
        verdicts = [(e["ns"], e["verdict"]) for e in self.events("table-request")]
        self.assertEqual(verdicts.count(("tarsu:iq:throwcard", "refused")), 2)
        self.assertEqual(verdicts.count(("tarsu:iq:throwcard", "accepted")), 13)
        self.assertEqual(verdicts.count(("tarsu:iq:bidvalue", "refused")), 1)
        self.assertFalse(self.events("table-timeout"))

    def test_time_outs_play_for_the_client(self):
        client = self.play({"seed": 3, "bid_ms": 1000, "turn_ms": 1000}, time_scale=0.01)
        client.send(JOIN)
        bids = client.until("tarsu:iq:broadcast:bid")[-1]
        self.assertIn("<playerid>alice@game.test</playerid><bid>2</bid>", bids)
        seen = client.until("tarsu:iq:broadcast:leader", timeout=10)
        auto = [iq for iq in seen if "tarsu:iq:broadcast:move" in iq and "<index>1<" in iq]
        self.assertEqual(len(auto), 13)
        self.assertTrue(all("<auto_turn>true</auto_turn>" in iq for iq in auto))
        client.until("tarsu:iq:userlevelup")
        client.send("</stream:stream>")
        client.wait_eof()
        self.assertEqual(self.finish(), 0, self.violations())
        self.assertEqual(len(self.events("table-timeout")), 14)

    def dealer_pushes(self, announce):
        """The dealers a two-round table names and the pushes' kinds, in order."""
        client = self.play({"seed": 3, "rounds": 2, "bid_ms": 1000, "turn_ms": 1000,
                            "announce_dealer": announce}, time_scale=0.01)
        client.send(JOIN)
        seen = client.until("tarsu:iq:userlevelup", timeout=20)
        client.send("</stream:stream>")
        client.wait_eof()
        self.assertEqual(self.finish(), 0, self.violations())
        dealers = [texts(iq, "dealer")[0] for iq in seen if "tarsu:iq:announcedealer" in iq]
        kinds = [re.search(r'<query xmlns="([^"]+)"', iq).group(1) for iq in seen if 'type="set"' in iq]
        return dealers, kinds

    def test_each_round_names_its_dealer_between_the_round_start_and_the_deal(self):
        dealers, kinds = self.dealer_pushes(True)
        self.assertEqual(dealers, ["alice@game.test", "bot-2@tarsu.game.test"])
        first = kinds.index("tarsu:iq:announcedealer")
        self.assertEqual(kinds[first - 1:first + 2], ["tarsu:iq:broadcast:gamestart",
                                                      "tarsu:iq:announcedealer", "tarsu:iq:player_cards"])

    def test_a_table_that_names_no_dealer(self):
        dealers, kinds = self.dealer_pushes(False)
        self.assertEqual(dealers, [])
        self.assertEqual(kinds.count("tarsu:iq:player_cards"), 2)

    def test_a_request_off_its_form_is_a_violation(self):
        client = self.play({"seed": 1})
        client.send(JOIN.replace(' xmlns="tarsu:iq:jointable">100', ">100")
                    .replace("TaskE0", "TaskE7x"))
        self.assertEqual(attr(client.next_iq(), "type"), "result")
        client.send("</stream:stream>")
        client.wait_eof()
        self.assertEqual(self.finish(), 1)
        problems = self.violations()
        self.assertTrue(any("departs from its form" in p for p in problems), problems)
        self.assertTrue(any("is not JoinPublicTableTask's" in p for p in problems), problems)

    def test_a_refused_join(self):
        client = self.play({"refuse_join": "Not enough chips"})
        client.send(JOIN)
        self.assertEqual(client.next_iq(), '<iq type="error" id="N12Tarsu_Jabber19JoinPublicTableTaskE0" '
                         'from="tarsu.game.test" to="alice@game.test/Tarsu"><error '
                         'xmlns="tarsu:iq:jointable">Not enough chips</error></iq>')
        client.send("</stream:stream>")
        client.wait_eof()
        self.assertEqual(self.finish(), 0, self.violations())


if __name__ == "__main__":
    unittest.main()
