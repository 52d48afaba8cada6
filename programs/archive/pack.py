"""pack.py ZIP PLACE=SOURCE...: packs files, and the contents of folders, at those places of a ZIP file."""
import sys
import zipfile
from pathlib import Path

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1, strict_timestamps=False) as archive:
    for argument in sys.argv[2:]:
        place, source = (Path(part) for part in argument.split("=", 1))
        if source.is_file():
            archive.write(source, place / source.name)
        for file in sorted(source.rglob("*")):
            if file.is_file():
                archive.write(file, place / file.relative_to(source))
