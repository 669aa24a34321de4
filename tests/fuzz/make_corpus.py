#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: a few small valid inputs per target in corpus/<name>/.

Run from anywhere; files are Windows-1251 with CR LF like the program's own. Existing seeds with
other names are left alone.
"""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def text(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1251")


def container(lines):
    data = text(lines)
    return struct.pack("<i", len(data)) + zlib.compress(data, 9)


def bmp(width, height, colour):
    """A 24-bit bottom-up bitmap of one colour."""
    row = bytes(colour) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def member(z, name, data, compression):
    # A fixed date keeps the seeds the same from one run of this script to the next.
    info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
    info.compress_type = compression
    z.writestr(info, data)


def database(sets_lines, members, comment=b"7", icons=()):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in icons:
            member(z, name, data, zipfile.ZIP_DEFLATED)
        member(z, "!!!Sets!!!.txt", text(sets_lines), zipfile.ZIP_DEFLATED)
        for name, lines in members.items():
            member(z, name, text(lines), zipfile.ZIP_DEFLATED)
        z.comment = comment
    return out.getvalue()


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record_container():
    write("recordcontainer", "empty.dat", b"")
    write("recordcontainer", "blocks.dat", container(["2", "Альфа", "Beta", "0", "1", "C:\\Карты\\AL_1_0_101.JPG"]))
    write("recordcontainer", "oneline.dat", container([""]))
    write("recordcontainer", "favorite.dat", container(["3", "ALPHA\\AL_1_0_101.JPG", "ALPHA\\AL_2_1_101.JPG",
                                                        "BETA\\BE_1_0_102.JPG"]))


SCAN_TAIL = ["Альфа=Обычные: 1/1", "Редкие: 0/1", "Уникальные: 0/1", "1",
             "Beta=Обычные: 1/1", "Редкие: 0/0", "Уникальные: 0/0", "3",
             "0", "0", "1", "1", "1", "2"]


def scan_cache():
    # The target packs the text into the container itself.
    write("scancache", "empty.txt", text(["--------", "0", "0", "0", "1", "1", "1"]))
    write("scancache", "two-sets.txt", text(["Альфа\\AL_1_0_101.JPG", "Beta\\BE_1_0_102.JPG", "--------"] + SCAN_TAIL))
    write("scancache", "nested.txt", text(["Old\\Архив\\AL_3_2_101.JPG", "--------", "--------", "гамма=a", "b", "c",
                                           "2", "Альфа=x", "y", "z", "1", "0", "0", "0", "0", "0", "0"]))


def catalogue():
    cards_a = ["; Альфа", "AL_1_0_101.JPG=1A2B3C4D", "AL_2_1_101.JPG=00000000", "AL_3_2_101.JPG=FFFFFFFF"]
    cards_b = ["BE_1_0_102.JPG=12345678"]
    games = ["101=Первая игра", "102=Вторая игра", "NA=Без игры"]
    rss = ["CHANNEL1=Новости", "LINK1=https://zenithplay.example/news.rss", "OPENSPLITTER1=1"]
    write("catalogueloader", "minimal.zip",
          database(["1 Игры", "AL=Альфа", "END"], {"AL.txt": cards_a, "!!!GameList!!!.txt": games}))
    write("catalogueloader", "setup.zip",
          database(["; Группы", "1 Игры Zenith Play", "AL=Альфа", "BE=Beta", "SETUP", "ICON=ZP",
                    "LINKCAPTION=Сайт", "LINK=https://zenithplay.example/", "CLASS=ZP", "END", "",
                    "2 Частные", "BE=Beta снова", "END"],
                   {"AL.txt": cards_a, "BE.txt": cards_b, "!!!GameList!!!.txt": games, "!!!RSS!!!.txt": rss},
                   comment=b"12", icons=[("ZP.bmp", bmp(2, 2, (255, 0, 255))), ("USER.bmp", bmp(3, 1, (40, 150, 140)))]))
    write("catalogueloader", "stored.zip", stored_database(cards_b, games))


def stored_database(cards, games):
    """Members without compression, so that the fuzzer sees the texts in the clear."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        member(z, "!!!Sets!!!.txt", text(["1 Игры", "BE=Beta", "END"]), zipfile.ZIP_STORED)
        member(z, "BE.txt", text(cards), zipfile.ZIP_STORED)
        member(z, "!!!GameList!!!.txt", text(games), zipfile.ZIP_STORED)
    return out.getvalue()


def ini_file():
    write("inifile", "demo.ini", text(["[Setup]", "ScanDir=Cards\\", "NoImage=NoImage.zip",
                                       "[Exclude]", "Count=1", "Item1=Old"]))
    write("inifile", "mixed.ini", text(["; заметка", "[ setup ]", "Width = 800", "Flag=\"1\"", "нет равенства",
                                        "", "[Окно]", "Left=-20", "[Setup]", "Width=1"]))
    write("inifile", "bare.ini", b"key=value\n[A]\rB=2")


def feeds():
    item = ('<item><title>Новость</title><description><![CDATA[Слово<br>второе<br/><b>жирно</b> &quot;'
            '<a href="http://a.example/">Текст</a> хвост]]></description><link>http://example.org/1</link>'
            '<pubDate>Mon, 06 Sep 2010</pubDate></item>')
    write("feedreader", "news.xml", ('<?xml version="1.0" encoding="UTF-8"?><rss version="2.0"><channel>'
                                     '<title>Канал</title><lastBuildDate>Mon, 06 Sep 2010</lastBuildDate>'
                                     + item + '<item><title>&amp;</title></item></channel></rss>').encode("utf-8"))
    write("feedreader", "cp1251.xml", ('<?xml version="1.0" encoding="windows-1251"?><rss><channel>'
                                       '<item><title>Заголовок</title><description>&lt;i&gt;x&lt;/i&gt;'
                                       '</description></item></channel></rss>').encode("cp1251"))
    write("feedreader", "broken.xml", b"<rss><channel><item><title>a</title></item><item><title>")
    write("feedreader", "dtd.xml", b'<!DOCTYPE rss [<!ENTITY a "aaaa">]><rss><channel><title>&a;</title></channel></rss>')


if __name__ == "__main__":
    record_container()
    scan_cache()
    catalogue()
    ini_file()
    feeds()
