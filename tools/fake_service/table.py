"""A whole table hosted for one client: the join, the snapshot, the deal, the bids, the tricks,
the scoreboard and the money, with three seats of the service's own played by fixed rules.

The client's table requests are checked byte for byte against the request forms; a departure
is a violation. Times in the pushes are the protocol's milliseconds; the waits of the host are
those times scaled by the scenario's time scale."""

import asyncio
import random
import re

from wire import NS_STANZA, escape_attr, escape_text, start_tag

NS_JOIN = {
    "tarsu:iq:jointable": "JoinPublicTableTask",
    "tarsu:iq:jointrumpvariation": "JoinTrumpVariationTableTask",
    "tarsu:iq:joinprivatetable": "JoinPrivateTableTask",
}
NS_IN_TABLE = {
    "tarsu:iq:bidvalue": "SendBetValueTask",
    "tarsu:iq:selecttrump": "TrumpSelectionTask",
    "tarsu:iq:throwcard": "ThrowCardTask",
    "tarsu:iq:iamback": "SendIAmBackTask",
    "tarsu:iq:leavetable": "LeaveTableTask",
}
NS_LEADERBOARD = "tarsu:iq:fbleaderboard"
TASK_OF = dict(NS_JOIN, **NS_IN_TABLE)
TASK_OF[NS_LEADERBOARD] = "GetLeaderBoardTask"

# The children of each request's query: (name, declares the namespace itself).
REQUEST_FORMS = {
    "tarsu:iq:jointable": [("bet_value", True), ("message", True)],
    "tarsu:iq:jointrumpvariation": [("bet_value", True), ("message", True)],
    "tarsu:iq:joinprivatetable": [("message", True), ("bet_value", True), ("round", True)],
    "tarsu:iq:bidvalue": [("value", True)],
    "tarsu:iq:selecttrump": [("trump", False)],
    "tarsu:iq:throwcard": [("card", False)],
    "tarsu:iq:iamback": [],
    "tarsu:iq:leavetable": [],
    NS_LEADERBOARD: [],
}

NS_ACTIVE_TABLE = "game:iq:activetable"
NS_JOIN_ACTIVE_TABLE = "game:iq:joinactivetable"

CONFIG_KEYS = {"seed", "jid", "rounds", "boot_value", "win_pot", "start_ms", "bid_ms", "turn_ms",
               "step_ms", "client_bid", "refuse_join", "money", "drop_after_trick", "announce_dealer",
               "comment"}
DEFAULTS = {"seed": 1, "rounds": 1, "boot_value": "100", "win_pot": "360", "start_ms": 1000,
            "bid_ms": 18000, "turn_ms": 10000, "step_ms": 100, "client_bid": 2, "money": 10000}

SPADE = 4
ACE = 1


def check_config(config, where):
    """Raises ValueError naming the key when the table's configuration cannot be used."""
    if not isinstance(config, dict):
        raise ValueError("%s: expected an object" % where)
    unknown = sorted(set(config) - CONFIG_KEYS)
    if unknown:
        raise ValueError("%s: unknown key(s) %s" % (where, ", ".join(unknown)))
    for key in ("seed", "rounds", "start_ms", "bid_ms", "turn_ms", "step_ms", "client_bid", "money"):
        value = config.get(key, DEFAULTS.get(key, 0))
        if not isinstance(value, int) or isinstance(value, bool) or value < 0:
            raise ValueError("%s.%s: expected an integer >= 0" % (where, key))
    if config.get("rounds", 1) < 1:
        raise ValueError("%s.rounds: expected at least 1" % where)
    if not isinstance(config.get("announce_dealer", True), bool):
        raise ValueError("%s.announce_dealer: expected true or false" % where)
    for key in ("jid", "boot_value", "win_pot", "refuse_join"):
        if key in config and not isinstance(config[key], str):
            raise ValueError("%s.%s: expected a text" % (where, key))
    drop = config.get("drop_after_trick")
    if drop is not None and not (isinstance(drop, list) and len(drop) == 2 and
                                 all(isinstance(v, int) and not isinstance(v, bool) and v >= 1
                                     for v in drop) and drop[1] <= 13):
        raise ValueError("%s.drop_after_trick: expected [round, trick], trick 1 to 13" % where)


# ----- cards and the computer players' rules -----

def suit(card):
    return (card - 1) // 13 + 1


def value(card):
    return (card - 1) % 13 + 1


def rank(card):
    """The value compared within a suit: the ace counts 2000."""
    return 2000 if value(card) == ACE else value(card)


def best_on_table(floor, lead_suit):
    """The greatest rank among the floor cards of the lead suit; -1 when there is none."""
    ranks = [rank(c) for c in floor.values() if suit(c) == lead_suit]
    return max(ranks) if ranks else -1


def beats(card, best):
    return value(card) > best or value(card) == ACE


def legal_cards(hand, floor, lead_suit):
    """The cards of |hand| that may be played on |floor|, in hand order."""
    if not floor:
        return list(hand)
    best = best_on_table(floor, lead_suit)
    led = [c for c in hand if suit(c) == lead_suit]
    if led:
        higher = [c for c in led if beats(c, best)]
        return higher or led
    spades = [c for c in hand if suit(c) == SPADE]
    return spades or list(hand)


def computer_bid(hand):
    spades = sum(1 for c in hand if suit(c) == SPADE)
    high = sum(1 for c in hand if value(c) == ACE or (suit(c) == SPADE and value(c) >= 11)
               or (suit(c) != SPADE and value(c) == 13))
    if spades >= 5 and high < 3:
        high += (spades - high) // 2
    return high or 1


def computer_card(hand, floor, lead_suit, rng):
    """The card a computer player plays from |hand| (deal order)."""
    if not floor:
        return hand[0] if len(hand) == 1 else hand[rng.randrange(1 << 31) % (len(hand) - 1)]
    best = best_on_table(floor, lead_suit)
    lower = []
    spade = None
    for c in hand:
        if suit(c) == lead_suit:
            if beats(c, best):
                return c
            lower.append(c)
        elif suit(c) == SPADE:
            spade = c
    if lower:
        return lower[0]
    return spade if spade is not None else hand[0]


def trick_winner(floor, lead_suit):
    """The seat that takes the trick: the ace of spades, else the highest spade, else the
    highest card of the lead suit."""
    spades = [(rank(c), s) for s, c in floor.items() if suit(c) == SPADE]
    if spades:
        return max(spades)[1]
    return max((rank(c), s) for s, c in floor.items() if suit(c) == lead_suit)[1]


def round_points(bid, made):
    return -bid if made < bid else bid + 0.1 * (made - bid)


def number_text(points):
    """Points as the service writes them: whole tenths, no trailing ".0"."""
    text = "%.1f" % points
    return text[:-2] if text.endswith(".0") else text


# ----- the request forms -----

def expected_request(stanza, ns):
    """The exact text the request should have been, from its own id, addressee and texts."""
    query = stanza.elements()[0]
    inner = ""
    for name, own in REQUEST_FORMS[ns]:
        child = query.child(name, ns)
        text = child.text() if child is not None else ""
        decl = ' xmlns="%s"' % escape_attr(ns) if own else ""
        inner += ("<%s%s>%s</%s>" % (name, decl, escape_text(text), name) if text
                  else "<%s%s/>" % (name, decl))
    attrs = [("type", "set"), ("to", stanza.get("to")), ("id", stanza.get("id"))]
    body = ('<query xmlns="%s">%s</query>' % (escape_attr(ns), inner) if inner
            else '<query xmlns="%s"/>' % escape_attr(ns))
    return start_tag("iq", attrs) + body + "</iq>"


def id_pattern(ns):
    name = TASK_OF[ns]
    return re.compile(r"N12Tarsu_Jabber%d%sE\d+\Z" % (len(name), name))


class TableHost:
    """One client's table. take() is called with each request of the client. The play runs as
    a task of its own; it ends with the connection, unless the table dropped the connection
    itself (drop_after_trick) and waits for the client to rejoin on a later one."""

    @staticmethod
    def for_session(session, config, scen):
        """The table of a new connection: the one waiting for its client to come back, or a
        fresh one."""
        host = getattr(scen, "_waiting_table", None)
        if host is not None and host.away:
            host.s = session
            return host
        return TableHost(session, config)

    def __init__(self, session, config):
        self.s = session
        self.cfg = dict(DEFAULTS)
        self.cfg.update(config)
        self.rng = random.Random(self.cfg["seed"])
        self.table_jid = None
        self.client_jid = None
        self.seats = {}              # seat index -> {"player", "name", "hand", "bid", "made", "total"}
        self.rounds = {}             # round number -> rows of the scoreboard
        self.floor = {}
        self.lead_suit = 0
        self.waiting = None          # "bid" or "card" while the client's action is awaited
        self.actions = None          # the client's bid or card, when taken
        self.task = None
        self.round_no = 0
        self.away = False            # the table dropped the client and waits for its rejoin
        self.back = None             # set while the client is at the table

    # ----- requests -----

    def take(self, stanza):
        """Takes the client's table requests; returns False for anything else."""
        ns = stanza.first_ns()
        if stanza.local == "iq" and ns == NS_ACTIVE_TABLE and stanza.get("type") == "get":
            running = self.task is not None and not self.task.done()
            self._note(stanza, "accepted", "running" if running else "none")
            self._answer(stanza, "result", echo="<table>%s</table>" % escape_text(self.table_jid)
                         if running else "")
            return True
        if stanza.local == "iq" and ns == NS_JOIN_ACTIVE_TABLE and stanza.get("type") in ("get",
                                                                                       "set"):
            if not self.away:
                self._note(stanza, "refused", "no table to rejoin")
                self._answer(stanza, "error", inside='<error xmlns="%s">%s</error>'
                             % (escape_attr(ns), "No running table"))
                return True
            self._note(stanza, "accepted", "")
            self._answer(stanza, "result", echo="<tableid>%s</tableid>"
                         % escape_text(self.table_jid.split("@")[0]))
            self.s._spawn(self._rejoin())
            return True
        if stanza.local != "iq" or ns not in TASK_OF or stanza.get("type") != "set":
            return False
        self._check_form(stanza, ns)
        if ns in NS_JOIN:
            self._join(stanza, ns)
        elif ns == NS_LEADERBOARD:
            self._leaderboard(stanza)
        elif ns == "tarsu:iq:bidvalue":
            self._bid(stanza)
        elif ns == "tarsu:iq:throwcard":
            self._card(stanza)
        elif ns == "tarsu:iq:leavetable":
            self._note(stanza, "accepted", "")
            self._answer(stanza, "result", inside="<tableid>%s</tableid>"
                         % escape_text(self.table_jid.split("@")[0] if self.table_jid else ""))
            self.stop()
        elif ns == "tarsu:iq:iamback":
            self._note(stanza, "accepted", "")
            self._answer(stanza, "result", echo="")
        else:
            self._refuse(stanza, "no trump is chosen at this table", echo=True)
        return True

    def _check_form(self, stanza, ns):
        expected = expected_request(stanza, ns)
        raw = stanza.raw.decode("utf-8", "replace")
        if raw != expected:
            self.s.violation("table request departs from its form: %s, expected %s"
                             % (raw, expected))
        if not id_pattern(ns).match(stanza.get("id") or ""):
            self.s.violation("table request id %r is not %s's" % (stanza.get("id"), TASK_OF[ns]))
        to = stanza.get("to")
        wanted = self.s.scen.service_jid if ns in NS_JOIN or ns == NS_LEADERBOARD else self.table_jid
        if to != wanted:
            self.s.violation("table request %s went to %r, not %r" % (ns, to, wanted))

    def _note(self, stanza, verdict, why):
        self.s.record("table-request", ns=stanza.first_ns(), id=stanza.get("id"), verdict=verdict,
                      why=why)

    def _answer(self, stanza, kind, echo=None, inside=""):
        """Answers |stanza| from its addressee; |echo| is the text inside a copy of its query."""
        ns = stanza.first_ns()
        attrs = [("type", kind), ("id", stanza.get("id")), ("from", stanza.get("to")),
                 ("to", self.s.values.get("jid"))]
        body = inside
        if echo is not None:
            body = ('<query xmlns="%s">%s</query>' % (escape_attr(ns), echo) if echo
                    else '<query xmlns="%s"/>' % escape_attr(ns)) + inside
        text = start_tag("iq", attrs) + body + "</iq>" if body else start_tag("iq", attrs, close=True)
        self.s._spawn(self.s.write(text, "table answer %s" % ns))

    def _refuse(self, stanza, why, echo):
        """The refusal of an in-table request: an error echoing the query, with its reason."""
        self._note(stanza, "refused", why)
        query = stanza.elements()[0]
        inner = "".join('<%s>%s</%s>' % (c.local, escape_text(c.text()), c.local)
                        for c in query.elements())
        error = ('<error type="cancel"><not-acceptable xmlns="%s"/><text xmlns="%s">%s</text>'
                 '</error>' % (NS_STANZA, NS_STANZA, escape_text(why)))
        self._answer(stanza, "error", echo=inner if echo else None, inside=error)

    def _join(self, stanza, ns):
        refusal = self.cfg.get("refuse_join")
        if refusal is not None:
            self._note(stanza, "refused", refusal)
            self._answer(stanza, "error", inside='<error xmlns="%s">%s</error>'
                         % (escape_attr(ns), escape_text(refusal)))
            return
        if self.task is not None:
            self._note(stanza, "refused", "already at the table")
            self._answer(stanza, "error", inside='<error xmlns="%s">%s</error>'
                         % (escape_attr(ns), "You are already at a table"))
            return
        self._note(stanza, "accepted", "")
        self._answer(stanza, "result", echo="<message>Joined</message>")
        domain = (self.s.scen.service_jid or self.s.values["domain"]).split("@")[-1]
        self.table_jid = self.cfg.get("jid", "table-1@" + domain)
        self.client_jid = self.s.values.get("bare") or self.s.values.get("jid", "")
        self.back = asyncio.Event()
        self.back.set()
        # Not a task of the connection: a dropped client may come back on another one.
        self.task = asyncio.ensure_future(self._play())
        self.task.add_done_callback(self._play_done)

    def _leaderboard(self, stanza):
        self._note(stanza, "accepted", "")
        rows = "".join('<leader rank="%d"><user>%s</user><name>%s</name><money>%d</money>'
                       '<status>online</status></leader>'
                       % (i + 1, escape_text(u), escape_text(n), m)
                       for i, (u, n, m) in enumerate([(self.s.values.get("bare", ""), "You", 12000),
                                                      ("bot-2", "Bot 2", 9000)]))
        self._answer(stanza, "result", echo=rows)

    def _bid(self, stanza):
        text = stanza.elements()[0].child("value", "tarsu:iq:bidvalue")
        text = text.text() if text is not None else ""
        if self.waiting != "bid" or not text.isdigit() or not 1 <= int(text) <= 13:
            self._refuse(stanza, "not bidding now" if self.waiting != "bid" else "no such bid",
                         echo=True)
            return
        self.waiting = None
        self._note(stanza, "accepted", "")
        self._answer(stanza, "result", echo="<value>%s</value>" % text)
        self.actions.put_nowait(int(text))

    def _card(self, stanza):
        child = stanza.elements()[0].child("card", "tarsu:iq:throwcard")
        text = child.text() if child is not None else ""
        card = int(text) if text.isdigit() else 0
        if self.waiting != "card":
            self._refuse(stanza, "not your turn", echo=True)
            return
        legal = legal_cards(self.seats[1]["hand"], self.floor, self.lead_suit)
        if card not in legal:
            self._refuse(stanza, "card not allowed", echo=True)
            return
        self.waiting = None
        self._note(stanza, "accepted", "")
        self._answer(stanza, "result", echo="<card>%d</card>" % card)
        self.actions.put_nowait(card)

    def stop(self):
        if self.task is not None:
            self.task.cancel()

    def _play_done(self, task):
        if not task.cancelled() and task.exception() is not None:
            self.s._task_done(task)

    def detach(self, session):
        """The connection |session| ended: the play ends with it unless the table waits for
        the client to come back."""
        if session is self.s and not self.away:
            self.stop()

    async def _drop(self):
        """Closes the connection once the pushes so far are acknowledged; the play then waits
        for the client to rejoin."""
        for _ in range(200):
            if not self.s._pending_acks:
                break
            await asyncio.sleep(0.01)
        self.away = True
        self.back.clear()
        self.s.scen._waiting_table = self
        self.s.record("table-drop", round=self.round_no)
        await self.s._close(False)

    async def _rejoin(self):
        """The client is back: a fresh snapshot of the table, then the play goes on."""
        self.s.values.setdefault("bare", self.client_jid)
        await self._push("tarsu:iq:tableinfo", self._snapshot(), force=True)
        self.away = False
        self.s.scen._waiting_table = None
        self.back.set()

    # ----- the play -----

    async def _push(self, ns, payload, force=False):
        # While the client is away the play holds its next push.
        while not force and self.away:
            await self.back.wait()
        await self.s._push({"ns": ns, "from": self.table_jid, "payload": payload.replace("$", "$$")},
                           dict(self.s.values), {"chunks": 1, "chunk_delay": 0.0})

    async def _wait(self, ms):
        seconds = self.s.scen.seconds(ms)
        if seconds > 0:
            await asyncio.sleep(seconds)

    def _seat_rows(self):
        out = ""
        for index, seat in sorted(self.seats.items()):
            out += ('<seat index="%d"><player>%s</player><name>%s</name><level>1</level>'
                    '<money>%d</money><state>playing</state><hand_count>%d</hand_count></seat>'
                    % (index, escape_text(seat["player"]), escape_text(seat["name"]),
                       self.cfg["money"], seat.get("made", 0)))
        return out

    def _snapshot(self):
        cfg = self.cfg
        # A table rejoined mid-round: the player's hand and the trick on the floor
        # (none once it is won).
        hand = self.seats[1].get("hand") if self.round_no else None
        play = ""
        if hand:
            play = "<card_list>%s</card_list>" % "".join("<card>%d</card>" % c for c in hand)
            floor = getattr(self, "floor", {})
            if 0 < len(floor) < 4:
                play += "<floor_cards>%s</floor_cards>" % "".join(
                    '<seat index="%d"><card>%d</card></seat>' % (i, c) for i, c in sorted(floor.items()))
        return ("<boot_value>%s</boot_value><win_pot>%s</win_pot>"
                "<information>A %d round table.</information><type>0</type>"
                "<maxplayers>4</maxplayers><current_round>%d</current_round>"
                "<tablestate>0</tablestate><max_rounds>%d</max_rounds>"
                "<penalty_chips>0</penalty_chips><bid_type>1</bid_type>%s%s"
                % (escape_text(cfg["boot_value"]), escape_text(cfg["win_pot"]), cfg["rounds"],
                   self.round_no, cfg["rounds"], play, self._seat_rows()))

    async def _play(self):
        domain = self.table_jid.split("@")[-1]
        self.seats = {1: {"player": self.client_jid, "name": "You"}}
        for index in (2, 3, 4):
            self.seats[index] = {"player": "bot-%d@%s" % (index, domain), "name": "Bot %d" % index}
        for seat in self.seats.values():
            seat["total"] = 0.0
        self.actions = asyncio.Queue()
        cfg = self.cfg
        await self._push("tarsu:iq:tableinfo", self._snapshot())
        for number in range(1, cfg["rounds"] + 1):
            await self._round(number)
        await self._result()

    async def _round(self, number):
        cfg = self.cfg
        self.round_no = number
        await self._push("tarsu:iq:broadcast:gamestart",
                         "<round>%d</round><game_start_timer>%d</game_start_timer>"
                         % (number, cfg["start_ms"]))
        await self._wait(cfg["start_ms"])
        deck = list(range(1, 53))
        self.rng.shuffle(deck)
        for k, index in enumerate(sorted(self.seats)):
            seat = self.seats[index]
            seat.update(hand=deck[13 * k:13 * k + 13], bid=0, made=0)
        self.s.record("table-deal", round=number,
                      hands={i: s["hand"] for i, s in self.seats.items()})
        dealer = (number - 1) % 4 + 1
        if cfg.get("announce_dealer", True):
            await self._push("tarsu:iq:announcedealer",
                             "<dealer>%s</dealer>" % escape_text(self.seats[dealer]["player"]))
        cards = "".join("<card>%d</card>" % c for c in self.seats[1]["hand"])
        await self._push("tarsu:iq:player_cards",
                         "<card_list>%s</card_list><bid_timer>%d</bid_timer><round_no>%d</round_no>"
                         "<bid_start_timer>0</bid_start_timer><bid_end_timer>%d</bid_end_timer>"
                         % (cards, cfg["bid_ms"], number, cfg["bid_ms"]))
        for index in (2, 3, 4):
            self.seats[index]["bid"] = computer_bid(self.seats[index]["hand"])
        self.seats[1]["bid"] = await self._client_action("bid", cfg["bid_ms"], cfg["client_bid"])
        await self._push("tarsu:iq:broadcast:bid", "".join(
            '<seat index="%d"><playerid>%s</playerid><bid>%d</bid></seat>'
            % (i, escape_text(s["player"]), s["bid"]) for i, s in sorted(self.seats.items())))
        leader = dealer % 4 + 1
        for trick in range(1, 14):
            leader = await self._trick(leader)
            if self.cfg.get("drop_after_trick") == [number, trick] and not self.away:
                await self._drop()
        await self._scoreboard(number)

    async def _client_action(self, kind, ms, default):
        """The client's bid or card within |ms| (scaled), else |default| (None: none taken)."""
        while not self.actions.empty():
            self.actions.get_nowait()
        self.waiting = kind
        try:
            return await asyncio.wait_for(self.actions.get(), self.s.scen.seconds(ms))
        except asyncio.TimeoutError:
            self.s.record("table-timeout", waited=kind)
            return default
        finally:
            self.waiting = None

    async def _trick(self, leader):
        self.floor = {}
        self.lead_suit = 0
        cfg = self.cfg
        for step in range(4):
            index = (leader - 1 + step) % 4 + 1
            seat = self.seats[index]
            legal = legal_cards(seat["hand"], self.floor, self.lead_suit)
            cards = "".join("<card>%d</card>" % c for c in legal) if index == 1 else ""
            await self._push("tarsu:iq:broadcast:turn",
                             "<playerid>%s</playerid><playerindex>%d</playerindex>"
                             "<floorcount>%d</floorcount><start_timeout>0</start_timeout>"
                             "<end_timeout>%d</end_timeout><timeout>%d</timeout>"
                             "<card_list>%s</card_list>"
                             % (escape_text(seat["player"]), index, len(self.floor),
                                cfg["turn_ms"], cfg["turn_ms"], cards))
            auto = False
            if index == 1:
                card = await self._client_action("card", cfg["turn_ms"], None)
                if card is None:
                    auto = True
                    card = computer_card(seat["hand"], self.floor, self.lead_suit, self.rng)
            else:
                await self._wait(cfg["step_ms"])
                card = computer_card(seat["hand"], self.floor, self.lead_suit, self.rng)
            seat["hand"].remove(card)
            if not self.floor:
                self.lead_suit = suit(card)
            self.floor[index] = card
            await self._push("tarsu:iq:broadcast:move",
                             "<throw_card>%d</throw_card><player>%s</player>"
                             "<auto_turn>%s</auto_turn><index>%d</index>"
                             % (card, escape_text(seat["player"]), "true" if auto else "false",
                                index))
            if step == 0:
                await self._push("tarsu:iq:broadcast:challcolor", "<card>%d</card>" % card)
        winner = trick_winner(self.floor, self.lead_suit)
        self.seats[winner]["made"] += 1
        await self._wait(cfg["step_ms"])
        await self._push("tarsu:iq:broadcast:winner",
                         "<win_card>%d</win_card><player>%s</player><index>%d</index>"
                         "<hand_count>%d</hand_count>"
                         % (self.floor[winner], escape_text(self.seats[winner]["player"]), winner,
                            self.seats[winner]["made"]))
        return winner

    def _crown(self):
        best = max(s["total"] for s in self.seats.values())
        return [s["player"] for _, s in sorted(self.seats.items()) if s["total"] == best]

    async def _scoreboard(self, number):
        rows = []
        for index, seat in sorted(self.seats.items()):
            points = round_points(seat["bid"], seat["made"])
            seat["total"] = round(seat["total"] + points, 1)
            rows.append('<seat index="%d"><player_name>%s</player_name><player_ID>%s</player_ID>'
                        '<score>%s</score><total_score>%s</total_score><bid>%d</bid>'
                        '<made>%d</made></seat>'
                        % (index, escape_text(seat["name"]), escape_text(seat["player"]),
                           number_text(points), number_text(seat["total"]), seat["bid"],
                           seat["made"]))
        self.rounds[number] = "".join(rows)
        last = number == self.cfg["rounds"]
        board = "".join('<round round_no="%d">%s</round>' % (n, r) for n, r in sorted(self.rounds.items()))
        crown = self._crown()
        tail = "<crown>%s</crown>" % escape_text(crown[0])
        if last:
            tail += "".join("<game_winner>%s</game_winner>" % escape_text(p) for p in crown)
            tail += "<win_amount>%s</win_amount>" % escape_text(self.cfg["win_pot"])
        tail += ("<current_round>%d</current_round><scoreboard_start_timeout>0"
                 "</scoreboard_start_timeout><scoreboard_end_timeout>10000"
                 "</scoreboard_end_timeout>" % number)
        await self._push("tarsu:iq:broadcast:leader", board + tail)

    async def _result(self):
        won = self.client_jid in self._crown()
        money = self.cfg["money"] + (int(self.cfg["win_pot"] or 0) if won else
                                     -int(self.cfg["boot_value"] or 0))
        await self._push("tarsu:iq:updatemoney",
                         "<level>2</level><message>%s</message><money>%d</money>"
                         "<last5win>%s</last5win><winpercent>%d</winpercent>"
                         "<totalgameplayed>1</totalgameplayed><totalgamewon>%d</totalgamewon>"
                         % ("You won" if won else "You lost", money, "1" if won else "0",
                            100 if won else 0, 1 if won else 0))
        await self._push("tarsu:iq:userlevelup",
                         "<oldlevel>1</oldlevel><newlevel>2</newlevel><reward>500</reward>")
        self.s.record("table-end", won=won)
