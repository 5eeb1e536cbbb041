"""ardour_import.py FOLDER FILE.mid SECONDS: puts a MIDI file on the project's track.

Ardour cannot import one without its user interface, so this edits the project's XML.
"""
import os
import shutil
import sys
import xml.etree.ElementTree as xml

TICKS_PER_SECOND = 2 * 1920  # the project stays at 120 beats a minute
CLOCKS_PER_SECOND = 282240000

folder, song, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.makedirs(f"{folder}/interchange/trial/midifiles", exist_ok=True)
shutil.copy(song, f"{folder}/interchange/trial/midifiles/song.mid")

tree = xml.parse(f"{folder}/trial.ardour")
project = tree.getroot()
project.set("id-counter", "9100")
xml.SubElement(project.find("Sources"), "Source", name="song.mid", type="midi", flags="", id="9001", origin="")
xml.SubElement(project.find("Playlists/Playlist"), "Region", {
    "name": "song", "id": "9002", "type": "midi", "source-0": "9001", "master-source-0": "9001",
    "start": "b0", "length": f"b{seconds * TICKS_PER_SECOND}@b0"})
xml.SubElement(project.find("Locations"), "Location", id="9003", name="whole", start="a0",
               end=f"a{seconds * CLOCKS_PER_SECOND}", flags="IsSessionRange", locked="0")
for panner in project.iter("PannerShell"):
    panner.set("bypassed", "1")
tree.write(f"{folder}/trial.ardour", encoding="UTF-8", xml_declaration=True)
