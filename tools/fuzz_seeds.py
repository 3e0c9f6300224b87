#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: corpus/<target>/ beside each
target's source. The seeds are small inputs of each target's grammar, so that
a short run gets past the first checks of its parser. Run it again after a
change here and commit what it wrote; the saved games of save_file_fuzz are
kept by hand.

    tools/fuzz_seeds.py [repository root]
"""
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

SEAT_ROWS = "".join(
    '<seat index="%d"><player>%s</player><name>%s</name><level>3</level><money>9000</money>'
    "<state>playing</state></seat>" % (i, jid, name)
    for i, jid, name in [(1, "alice@game.test", "You"), (2, "bot-2@tarsu.game.test", "Arlo"),
                         (3, "bot-3@tarsu.game.test", "Bea"), (4, "bot-4@tarsu.game.test", "Dov")])


def iq(ns, body, kind="set", sender="table-1@tarsu.game.test/t", ident="p1"):
    return ("<iq xmlns='jabber:client' type='%s' from='%s' to='alice@game.test/Tarsu' id='%s'>"
            "<query xmlns='%s'>%s</query></iq>" % (kind, sender, ident, ns, body))


TABLE_PUSHES = {
    "tableinfo": ("tarsu:iq:tableinfo",
                  "<boot_value>500</boot_value><win_pot>2000</win_pot><type>public</type>"
                  "<maxplayers>4</maxplayers><tablestate>play_cards</tablestate><max_rounds>5</max_rounds>"
                  "<current_round>2</current_round><bid_type>1</bid_type>" + SEAT_ROWS +
                  "<floor_cards><card index=\"2\">14</card></floor_cards><suit_card>14</suit_card>"),
    "gamestart": ("tarsu:iq:broadcast:gamestart", "<round>1</round><game_start_timer>3000</game_start_timer>"),
    "cards": ("tarsu:iq:player_cards",
              "<card_list>" + "".join("<card>%d</card>" % c for c in range(1, 14)) + "</card_list>"
              "<bid_timer>15000</bid_timer><round_no>1</round_no><bid_start_timer>0</bid_start_timer>"
              "<bid_end_timer>15000</bid_end_timer>"),
    "bids": ("tarsu:iq:broadcast:bid", "".join(
        '<seat index="%d"><playerid>p%d@game.test</playerid><bid>%d</bid></seat>' % (i, i, i + 1)
        for i in range(1, 5))),
    "turn": ("tarsu:iq:broadcast:turn",
             "<playerid>alice@game.test</playerid><playerindex>1</playerindex><floorcount>1</floorcount>"
             "<start_timeout>0</start_timeout><end_timeout>11000</end_timeout><timeout>11000</timeout>"
             "<card_list><card>3</card><card>41</card></card_list>"),
    "move": ("tarsu:iq:broadcast:move",
             "<throw_card>41</throw_card><player>bot-2@tarsu.game.test</player>"
             "<auto_turn>false</auto_turn><index>2</index>"),
    "challcolor": ("tarsu:iq:broadcast:challcolor", "<card>41</card>"),
    "winner": ("tarsu:iq:broadcast:winner",
               "<win_card>41</win_card><player>bot-2@tarsu.game.test</player><index>2</index>"
               "<hand_count>1</hand_count>"),
    "leader": ("tarsu:iq:broadcast:leader",
               '<round round_no="1"><seat index="1"><player_name>You</player_name>'
               "<player_ID>alice@game.test</player_ID><score>3.1</score><total_score>3.1</total_score>"
               "<bid>3</bid><made>4</made></seat></round><crown>alice@game.test</crown>"
               "<game_winner>alice@game.test</game_winner><win_amount>2000</win_amount>"
               "<current_round>1</current_round><scoreboard_start_timeout>0</scoreboard_start_timeout>"
               "<scoreboard_end_timeout>10000</scoreboard_end_timeout>"),
    "dealer": ("tarsu:iq:announcedealer",
               "<dealer>bot-2@tarsu.game.test</dealer><current_player>alice@game.test</current_player>"
               "<trump_start_timeout>0</trump_start_timeout><trump_end_timeout>10000</trump_end_timeout>"
               "<msg>Choose the trump suit</msg><trump_card_list><card>40</card><card>1</card>"
               "</trump_card_list>"),
    "trump": ("tarsu:iq:broadcast:trumpcard", "<trump_card>1</trump_card>"),
    "updateseat": ("tarsu:iq:updateseat", SEAT_ROWS),
    "standup": ("tarsu:iq:standup", "<player>alice@game.test</player><index>1</index>"),
    "money": ("tarsu:iq:updatemoney",
              "<level>2</level><message>You won</message><money>11000</money><last5win>1</last5win>"
              "<winpercent>100</winpercent><totalgameplayed>1</totalgameplayed><totalgamewon>1</totalgamewon>"),
    "levelup": ("tarsu:iq:userlevelup", "<oldlevel>1</oldlevel><newlevel>2</newlevel><reward>500</reward>"),
    "dailybonus": ("tarsu:iq:dailybonus", "<day>3</day><amount>500</amount><today>1</today>"),
    "gamemodeinfo": ("tarsu:iq:gamemodeinfo",
                     "<public_table><default_boot>500</default_boot></public_table>"
                     "<private_table><default_boot>1000</default_boot><variation_rounds>3</variation_rounds>"
                     "</private_table>"),
}

TABLE_ANSWERS = {
    "join": iq("tarsu:iq:jointable", "<message>Joined</message>", kind="result"),
    "join_error": ("<iq xmlns='jabber:client' type='error' from='tarsu.game.test' id='j1'>"
                   "<query xmlns='tarsu:iq:jointable'/><error xmlns='tarsu:iq:jointable'>Not enough chips"
                   "</error></iq>"),
    "leaderboard": iq("tarsu:iq:fbleaderboard",
                      "<player><fb_id>77</fb_id><name>Bob</name><money>9000</money></player>", kind="result"),
}

TASK_PUSHES = {
    "admin": iq("ravlen:game:adminmessage",
                "<type>offer</type><heading>Sale</heading><subheading>Today</subheading>"
                "<message>Half price</message><positivebtn>Buy</positivebtn><negativebtn>Later</negativebtn>"
                "<action_url>https://www.game.test/offer</action_url><time_left>3600</time_left>",
                sender="game.test"),
    "deeplink": iq("ravlen:game:deeplink", "<deeplink>https://www.game.test/table?id=7</deeplink>",
                   sender="game.test"),
    "gift_received": iq("game:iq:recvgift",
                        "<giftitem><index>3</index><name>Rose</name><from_id>bob@game.test</from_id>"
                        "<to_id>alice@game.test</to_id><table_id>table-1</table_id></giftitem>",
                        sender="tarsu.game.test"),
    "gift_items": iq("game:iq:giftitems",
                     '<category ctype="flowers"><giftitem><index>1</index><name>Rose</name><cost>50</cost>'
                     "<gift_url>https://cdn.game.test/rose.png</gift_url><gift_animation_name>rose"
                     "</gift_animation_name><animation_frequency>2</animation_frequency></giftitem></category>",
                     kind="result", sender="tarsu.game.test"),
    "theme_featured": iq("game:iq:broadcast:featuredtheme",
                         "<theme><index>2</index><name>Night</name><cost>100</cost><hash>ab12</hash>"
                         "<url_vistrel>https://cdn.game.test/night.zip</url_vistrel><sshash>cd34</sshash>"
                         "<ssurl_vistrel>https://cdn.game.test/night.png</ssurl_vistrel></theme>",
                         sender="tarsu.game.test"),
    "theme_hash": iq("game:iq:themehash", "<themehash>ff00</themehash>", kind="result",
                     sender="tarsu.game.test"),
    "request_list": iq("game:iq:list",
                       "<game><gameid>9</gameid><baazi>500</baazi><name>Bob</name><fb_id>77</fb_id>"
                       "<jabber_id>bob@game.test</jabber_id><state>waiting</state><time>60</time></game>",
                       kind="result", sender="tarsu.game.test"),
    "request_confirm": iq("game:iq:confirm",
                          "<game gameid='9'><baazi>500</baazi><dealer>bob@game.test</dealer>"
                          "<player name='Bob'>bob@game.test</player></game>", sender="tarsu.game.test"),
    "vcard": ("<iq xmlns='jabber:client' type='result' from='tarsu.game.test' id='v1'>"
              "<vCard xmlns='vcard-temp'><FN>Bob</FN><NICKNAME>bobby</NICKNAME><fb_id>77</fb_id>"
              "<PHOTO><TYPE>image/png</TYPE><BINVAL>iVBORw0KGgo=</BINVAL></PHOTO></vCard></iq>"),
}

SESSION_STANZAS = {
    "message": ("<message xmlns='jabber:client' from='bob@game.test/Tarsu' to='alice@game.test/Tarsu' "
                "type='chat'><body>hello</body></message>"),
    "presence": ("<presence xmlns='jabber:client' from='bob@game.test/Tarsu'><status>Available</status>"
                 "<show>away</show></presence>"),
    "subscribe": "<presence xmlns='jabber:client' from='bob@game.test' type='subscribe'/>",
    "roster": iq("jabber:iq:roster",
                 "<item jid='bob@game.test' name='Bob' subscription='both'/>"
                 "<item jid='cy@game.test' subscription='to'/>", kind="result", sender="game.test",
                 ident="roster"),
    "active_game": iq("game:iq:activetable", "<table>table-1@tarsu.game.test</table><state>playing</state>",
                      kind="result", sender="play.game.test"),
    "ping": "<iq xmlns='jabber:client' type='result' id='ping' from='game.test'/>",
    "push_error": ("<iq xmlns='jabber:client' type='error' id='t1' from='game.test'>"
                   "<error type='cancel' code='503'><service-unavailable "
                   "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"),
    "vcard": TASK_PUSHES["vcard"],
}

STREAM_START = ("<stream:stream xmlns:stream='http://etherx.jabber.org/streams' xmlns='jabber:client' "
                "id='s1' version='1.0'>")
STREAM_ERROR = ("<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                "<text xmlns='urn:ietf:params:xml:ns:xmpp-streams'>Replaced by new connection</text>"
                "</stream:error></stream:stream>")


def png(width, height, color_type, rows, palette=None, interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, interlace)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette:
        out += chunk(b"PLTE", palette)
    raw = b"".join(b"\x00" + row for row in rows)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def jpeg_gray_8x8():
    """A baseline grey 8x8 JPEG: one block, DC difference 0, end of block."""
    def segment(marker, data):
        return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data
    one_code = bytes([1] + [0] * 15)  # one code of one bit
    return (b"\xff\xd8" + segment(0xDB, b"\x00" + bytes([1] * 64)) +
            segment(0xC0, struct.pack(">BHHB", 8, 8, 8, 1) + b"\x01\x11\x00") +
            segment(0xC4, b"\x00" + one_code + b"\x00") + segment(0xC4, b"\x10" + one_code + b"\x00") +
            segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + b"\x3f" + b"\xff\xd9")


def plist(frames, metadata=True):
    body = "".join("<key>%s</key><dict>%s</dict>" % (name, fields) for name, fields in frames)
    meta = ("<key>metadata</key><dict><key>textureFileName</key><string>cards.png</string>"
            "<key>format</key><integer>2</integer></dict>") if metadata else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>frames</key><dict>%s'
            "</dict>%s</dict></plist>\n" % (body, meta))


def seeds():
    out = {}
    out["shared/services/fuzz/corpus/friends_page_fuzz"] = {
        "page.json": '{"data":[{"name":"Bob","id":"77","picture":{"data":{"url":"https://cdn.game.test/77.png"}}},'
                     '{"name":"Cy","id":"78"}],"paging":{"cursors":{"after":"QVFI"},"next":"https://graph.game.test/next"}}',
        "last_page.json": '{"data":[],"paging":{"cursors":{"before":"QVFH"}}}',
        "one_number.json": "2",
        "not_an_object.json": '[{"name":"Bob"}]',
    }
    out["shared/services/fuzz/corpus/cache_records_fuzz"] = {
        "records": "WebPage_3f2a 1767225600\nimage_77.png 1767312000\n",
        "bad_lines": "key\nother -5\nlast 99999999999999999999999\nfine 12\n",
    }
    tasks = {name + ".xml": text for name, text in TASK_PUSHES.items()}
    tasks["body_only.xml"] = "<heading>Sale</heading><message>Half price</message>"
    out["shared/tasks/fuzz/corpus/tasks_push_parsers_fuzz"] = tasks
    out["shared/session/fuzz/corpus/session_tasks_fuzz"] = {name + ".xml": text for name, text in SESSION_STANZAS.items()}
    out["shared/foundation/fuzz/corpus/ini_reader_fuzz"] = {
        "events.ini": "[Tracker]\nName = Value\nk=a=b\n#comment\n;c=1\n[Open\nx=1\r\ny=2\r\n",
        "keys.ini": "[android]\nflurry_key = Fk12abCD\nappsflyer_app_id=com.example.app\n",
    }
    out["platform/engine/fuzz/corpus/sprite_frames_fuzz"] = {
        "classic.plist": plist([("Card_background.png", "<key>frame</key><string>{{2,4},{50,70}}</string>"
                                 "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                                 "<key>sourceSize</key><string>{50,70}</string>")]),
        "texture_rect.plist": plist([("Card_1.png", "<key>textureRect</key><string>{{0,0},{10,20}}</string>"
                                      "<key>textureRotated</key><true/><key>spriteOffset</key>"
                                      "<string>{1,-1}</string><key>spriteSourceSize</key><string>{12,22}</string>")],
                                    metadata=False),
    }
    red, clear = b"\xff\x00\x00\xff", b"\x00\x00\x00\x00"
    out["platform/engine/fuzz/corpus/image_decode_fuzz"] = {
        "rgba.png": png(2, 2, 6, [red + clear, clear + red]),
        "grey_interlaced.png": png(3, 3, 0, [b"\x00\x80\xff"] * 3, interlace=1),
        "palette.png": png(2, 1, 3, [b"\x00\x01"], palette=b"\xff\x00\x00\x00\x00\xff"),
        "grey.jpg": jpeg_gray_8x8(),
    }
    out["platform/engine/fuzz/corpus/label_fuzz"] = {
        "fixed_wrapped": b"\x00\x17\x40Bea is choosing the trump suit",
        "freetype_centred": b"\x01\x1f\x81Two\nlines \xe2\x80\x94 with a dash",
        "unwrapped": b"\x01\x0b\x00I AM BACK",
    }
    out["platform/android/fuzz/corpus/android_utf_fuzz"] = {
        "text": "Bea \u00e9t\u00e9 \u2014 \u6f22\u5b57 \U0001F0A1".encode("utf-8"),
        "broken": b"ok \xc3 \xed\xa0\x80 \xf4\x90\x80\x80 \xff end",
    }
    out["xmpp/fuzz/corpus/xmpp_jid_fuzz"] = {
        "full": "alice@game.test/Tarsu", "bare": "table-7@tarsu.game.test", "domain": "game.test",
        "odd": "Al\u00efce@GAME.test/a/b@c",
    }
    stanzas = iq("game:iq:x", "<a>1</a>", ident="s1") + SESSION_STANZAS["message"] + SESSION_STANZAS["presence"]
    out["xmpp/fuzz/corpus/xmpp_client_fuzz"] = {
        "stanzas": b"\x07" + stanzas.encode(),
        "answer_then_error": b"\x20" + ("<iq type='result' id='1' from='tarsu.game.test'/>" + STREAM_ERROR).encode(),
    }
    # Each chunk is led by one byte that gives its length.
    def chunked(text, size):
        data = text.encode()
        return b"".join(bytes([size - 1]) + data[i:i + size] for i in range(0, len(data), size))
    out["xmpp/fuzz/corpus/xmpp_engine_fuzz"] = {
        "stanzas": chunked(stanzas, 40), "stream_error": chunked(STREAM_ERROR, 13),
    }
    out["xmpp/fuzz/corpus/xmpp_stanza_parser_fuzz"] = {
        "stream": b"\x05\x00" + (STREAM_START + stanzas + "</stream:stream>").encode(),
        "stream_error": b"\x11\x22" + (STREAM_START + STREAM_ERROR).encode(),
    }
    out["talk/fuzz/corpus/xml_fuzzer"] = {
        "document": b"\x03\x00" + b"<?xml version='1.0'?><a xmlns='urn:x' xmlns:p='urn:p' p:k='v'>text&amp;"
                                  b"<b/><![CDATA[<c>]]><!-- note --><p:d>\xc3\xa9</p:d></a>",
        "stanza": b"\x40\x01" + TASK_PUSHES["vcard"].encode(),
    }
    table = {name + ".xml": iq(ns, body) for name, (ns, body) in TABLE_PUSHES.items()}
    table.update({name + ".xml": text for name, text in TABLE_ANSWERS.items()})
    # The first byte of a body picks the namespace of the query it is put in.
    table["body_move"] = b"\x06" + TABLE_PUSHES["move"][1].encode()
    out["Classes/fuzz/corpus/table_protocol_fuzz"] = table
    return out


def main():
    for directory, files in seeds().items():
        path = os.path.join(ROOT, directory)
        os.makedirs(path, exist_ok=True)
        for name, content in files.items():
            with open(os.path.join(path, name), "wb") as f:
                f.write(content.encode() if isinstance(content, str) else content)


if __name__ == "__main__":
    main()
