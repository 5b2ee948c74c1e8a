#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the Windows Installer package of an installed Windows folder with msitools' wixl.

The package installs for the current user alone, without elevation, into
%LOCALAPPDATA%\\Programs\\<product>, with a Start-menu shortcut and an entry among the installed
programs. Its upgrade code never changes, so a later package replaces an earlier one (also one
of the same version, a rebuild); an older one refuses to replace a newer one. Uninstalling
removes every installed file and folder; the user's data folder is the program's, not the
package's, and stays.

Usage: make_msi.py --folder DIR --output FILE.msi --version 1.0.1+2 --product NAME --company NAME
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# Never changes: Windows Installer finds the installed package of this product by it.
UPGRADE_CODE = "6C0A4F8E-2B1D-4E7A-9C35-5D0B7E21A9F4"
# Component codes are made from the file's place in the folder, so they stay the same from
# one build to the next.
COMPONENT_NAMESPACE = uuid.UUID("0E7D2C4B-93A6-4F1E-B8D5-7A2C61F0E3B9")
PROGRAM = "tovokesta_app.exe"


def ident(prefix, text):
    return prefix + "_" + uuid.uuid5(COMPONENT_NAMESPACE, prefix + text).hex


def msi_version(version):
    """1.0.1+2 as Windows Installer writes versions: 1.0.1.2."""
    match = re.fullmatch(r"(\d+)\.(\d+)\.(\d+)\+(\d+)", version)
    if not match:
        raise SystemExit(f"version {version!r} is not MAJOR.MINOR.PATCH+BUILD")
    return ".".join(match.groups())


def registry_key(company, product):
    return f"Software\\{company}\\{product}\\Installer"


def directory_xml(folder, relative, company, product, components, indent):
    """The <Directory> children of `relative` in `folder`, with a component per file."""
    lines = []
    pad = " " * indent
    here = os.path.join(folder, relative)
    entries = sorted(os.scandir(here), key=lambda e: e.name)
    for entry in entries:
        path = os.path.join(relative, entry.name) if relative else entry.name
        if entry.is_dir():
            dir_id = ident("dir", path)
            lines.append(f"{pad}<Directory Id={quoteattr(dir_id)} Name={quoteattr(entry.name)}>")
            lines += directory_xml(folder, path, company, product, components, indent + 2)
            # The folder goes with the package; a per-user component keeps its place in the
            # user's registry.
            comp = ident("cmpdir", path)
            components.append(comp)
            lines.append(f"{pad}  <Component Id={quoteattr(comp)} Guid={quoteattr(str(uuid.uuid5(COMPONENT_NAMESPACE, 'dir/' + path)).upper())}>")
            lines.append(f"{pad}    <RemoveFolder Id={quoteattr(ident('rm', path))} On=\"uninstall\"/>")
            lines.append(f"{pad}    <RegistryValue Root=\"HKCU\" Key={quoteattr(registry_key(company, product))} "
                         f"Name={quoteattr('dir ' + path)} Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>")
            lines.append(f"{pad}  </Component>")
            lines.append(f"{pad}</Directory>")
    for entry in entries:
        if entry.is_dir():
            continue
        path = os.path.join(relative, entry.name) if relative else entry.name
        comp = ident("cmp", path)
        components.append(comp)
        guid = str(uuid.uuid5(COMPONENT_NAMESPACE, "file/" + path)).upper()
        lines.append(f"{pad}<Component Id={quoteattr(comp)} Guid={quoteattr(guid)}>")
        lines.append(f"{pad}  <File Id={quoteattr(ident('file', path))} Name={quoteattr(entry.name)} "
                     f"Source={quoteattr(path)}/>")
        lines.append(f"{pad}  <RegistryValue Root=\"HKCU\" Key={quoteattr(registry_key(company, product))} "
                     f"Name={quoteattr(path)} Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>")
        lines.append(f"{pad}</Component>")
    return lines


def package_xml(folder, version, product, company):
    components = []
    files = directory_xml(folder, "", company, product, components, 10)
    shortcut_guid = str(uuid.uuid5(COMPONENT_NAMESPACE, "shortcut")).upper()
    install_guid = str(uuid.uuid5(COMPONENT_NAMESPACE, "installdir")).upper()
    components += ["StartMenuShortcut", "InstallFolder"]
    refs = "\n".join(f"      <ComponentRef Id={quoteattr(c)}/>" for c in components)
    key = quoteattr(registry_key(company, product))
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name={quoteattr(product)} Language="1033" Version="{msi_version(version)}"
           Manufacturer={quoteattr(company)} UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perUser" InstallPrivileges="limited"
             Description={quoteattr(product + " " + version)} Manufacturer={quoteattr(company)}/>
    <MajorUpgrade AllowSameVersionUpgrades="yes"
                  DowngradeErrorMessage={quoteattr("A newer version of " + product + " is already installed.")}/>
    <Media Id="1" Cabinet="files.cab" EmbedCab="yes"/>
    <Icon Id="ProgramIcon.exe" SourceFile="{PROGRAM}"/>
    <Property Id="ARPPRODUCTICON" Value="ProgramIcon.exe"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="LocalAppDataFolder">
        <Directory Id="UserPrograms" Name="Programs">
          <Directory Id="INSTALLDIR" Name={quoteattr(product)}>
            <Component Id="InstallFolder" Guid="{install_guid}">
              <RemoveFolder Id="RemoveInstallDir" On="uninstall"/>
              <RemoveFolder Id="RemoveUserPrograms" Directory="UserPrograms" On="uninstall"/>
              <RegistryValue Root="HKCU" Key={key} Name="folder" Type="integer" Value="1" KeyPath="yes"/>
            </Component>
{chr(10).join(files)}
          </Directory>
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="StartMenuShortcut" Guid="{shortcut_guid}">
          <Shortcut Id="ProgramShortcut" Name={quoteattr(product)} Description={quoteattr(product)}
                    Target="[INSTALLDIR]{PROGRAM}" WorkingDirectory="INSTALLDIR"/>
          <RegistryValue Root="HKCU" Key={key} Name="shortcut" Type="integer" Value="1" KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="Complete" Title={quoteattr(product)} Level="1">
{refs}
    </Feature>
  </Product>
</Wix>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--product", required=True)
    parser.add_argument("--company", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "package.wxs")
        with open(source, "w", encoding="utf-8") as f:
            f.write(package_xml(options.folder, options.version, options.product, options.company))
        # wixl takes the files' sources relative to the folder it runs in.
        subprocess.run(["wixl", "--arch", "x64", "-o", os.path.abspath(options.output), source],
                       check=True, cwd=options.folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
