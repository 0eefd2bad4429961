"""Reads what the release checks need from a Windows PE file (program or
DLL), with the standard library only: its sections, the functions it
imports (by name or ordinal, from each DLL, delay-loaded ones too), a
resource by type and name, and whether it carries a signature."""
import struct


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError("%s: not an MZ file" % path)
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError("%s: no PE header" % path)
        self.machine, nsections, self.timestamp, symtab, nsyms, optsize, self.characteristics = struct.unpack_from(
            "<HHIIIHH", d, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        self.is64 = magic == 0x20B
        # Data directories follow the fixed part of the optional header.
        dirs = opt + (112 if self.is64 else 96)
        count = struct.unpack_from("<I", d, dirs - 4)[0]
        self.directories = [struct.unpack_from("<II", d, dirs + 8 * i) for i in range(count)]
        self.sections = []
        table = opt + optsize
        strtab = symtab + 18 * nsyms
        for i in range(nsections):
            raw = d[table + 40 * i:table + 40 * i + 8]
            name = raw.rstrip(b"\0").decode("ascii", "replace")
            if name.startswith("/"):  # a long name, in the COFF string table
                off = strtab + int(name[1:])
                name = d[off:d.index(b"\0", off)].decode("ascii", "replace")
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", d, table + 40 * i + 8)
            self.sections.append((name, va, vsize, rawptr, rawsize))

    def section_names(self):
        return [s[0] for s in self.sections]

    def section_data(self, name):
        for n, _, vsize, ptr, size in self.sections:
            if n == name:
                return self.data[ptr:ptr + min(size, vsize) if vsize else ptr + size]
        return None

    def offset(self, rva):
        for _, va, vsize, ptr, size in self.sections:
            if va <= rva < va + max(vsize, size):
                return ptr + rva - va
        raise ValueError("RVA 0x%x is in no section" % rva)

    def cstring(self, rva):
        o = self.offset(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii")

    def _thunks(self, rva):
        """Names (or #ordinals) of an import lookup table."""
        size, flag = (8, 1 << 63) if self.is64 else (4, 1 << 31)
        o = self.offset(rva)
        while True:
            value = int.from_bytes(self.data[o:o + size], "little")
            if value == 0:
                return
            yield "#%d" % (value & 0xFFFF) if value & flag else self.cstring((value & 0x7FFFFFFF) + 2)
            o += size

    def imports(self):
        """(dll, function) pairs, dll in lower case."""
        result = []
        rva, size = self.directories[1] if len(self.directories) > 1 else (0, 0)
        o = self.offset(rva) if rva else None
        while o is not None:
            lookup, _, _, name, iat = struct.unpack_from("<IIIII", self.data, o)
            if name == 0:
                break
            dll = self.cstring(name).lower()
            result += [(dll, f) for f in self._thunks(lookup or iat)]
            o += 20
        rva = self.directories[13][0] if len(self.directories) > 13 else 0
        o = self.offset(rva) if rva else None
        while o is not None:  # delay-load descriptors
            attrs, name, _, _, names, _, _, _ = struct.unpack_from("<8I", self.data, o)
            if name == 0:
                break
            dll = self.cstring(name).lower()
            result += [(dll, f) for f in self._thunks(names)]
            o += 32
        return result

    def exports(self):
        """The names the file exports."""
        rva = self.directories[0][0] if self.directories else 0
        if not rva:
            return []
        o = self.offset(rva)
        count, names = struct.unpack_from("<II", self.data, o + 24)[0], struct.unpack_from("<I", self.data, o + 32)[0]
        return [self.cstring(struct.unpack_from("<I", self.data, self.offset(names) + 4 * i)[0]) for i in range(count)]

    def resource(self, rtype, rname):
        """The data of resource type/name (first language), or None."""
        rva, size = self.directories[2]
        if not rva:
            return None
        base = self.offset(rva)

        def find(directory, ident):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if ident is None or (not key & 0x80000000 and key == ident):
                    return target
            return None

        level = base
        for ident in (rtype, rname, None):
            target = find(level, ident)
            if target is None:
                return None
            if target & 0x80000000:
                level = base + (target & 0x7FFFFFFF)
            else:
                leaf = base + target
                data_rva, data_size = struct.unpack_from("<II", self.data, leaf)
                o = self.offset(data_rva)
                return self.data[o:o + data_size]
        return None

    def has_signature(self):
        """Whether the certificate table (an Authenticode signature) is present."""
        return len(self.directories) > 4 and self.directories[4][1] > 0

    def debuglink(self):
        """(file name, CRC-32) of the .gnu_debuglink section, or None."""
        data = self.section_data(".gnu_debuglink")
        if data is None:
            return None
        name = data[:data.index(b"\0")].decode("utf-8")
        crc_at = (len(name) + 1 + 3) & ~3
        return name, struct.unpack_from("<I", data, crc_at)[0]
