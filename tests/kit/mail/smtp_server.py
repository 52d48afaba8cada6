"""A loopback SMTP server for the tests, and a judge of messages.

smtp_server.py serve FOLDER SECURITY USER PASSWORD LIMIT   prints its port, then stores each message as
                                                     FOLDER/NNNN.json; after LIMIT messages (0: none) it refuses
                                                     the others
smtp_server.py parse FILE                            prints an .eml file as JSON
"""

import asyncio
import base64
import email
import email.policy
import json
import logging
import pathlib
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


def describe(content):
    message = email.message_from_bytes(content, policy=email.policy.default)

    def body(subtype):
        part = message.get_body((subtype,))
        return part.get_content().replace("\r\n", "\n") if part else ""

    return {
        "headers": {name.lower(): str(value) for name, value in message.items()},
        "text": body("plain"),
        "html": body("html"),
        "attachments": {
            part.get_filename(): base64.b64encode(part.get_payload(decode=True)).decode()
            for part in message.walk()
            if part.get_filename()
        },
    }


class Mailbox:
    def __init__(self, folder, limit):
        self.folder = folder
        self.limit = limit
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, options):
        if self.limit and self.count >= self.limit:
            return "421 4.3.2 Service shutting down"
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nessuno@"):
            return "550 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        mail = describe(envelope.original_content)
        mail["sender"] = envelope.mail_from
        mail["recipients"] = envelope.rcpt_tos
        mail["encrypted"] = server.transport.get_extra_info("ssl_object") is not None
        self.count += 1
        (self.folder / f"{self.count:04}.json").write_text(json.dumps(mail))
        return "250 OK"


def tls_context(folder):
    key, certificate = folder / "key.pem", folder / "certificate.pem"
    request = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=localhost"
    names = "subjectAltName=DNS:localhost,IP:127.0.0.1"
    subprocess.run([*request.split(), "-addext", names, "-keyout", key, "-out", certificate],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    return context


async def serve(folder, security, user, password, limit):
    context = tls_context(folder)
    mailbox = Mailbox(folder, int(limit))

    def authenticate(server, session, envelope, mechanism, data):
        return AuthResult(success=(data.login.decode(), data.password.decode()) == (user, password), handled=False)

    def session():
        return SMTP(mailbox, hostname="localhost", tls_context=context if security == "starttls" else None,
                    require_starttls=security == "starttls", authenticator=authenticate, auth_required=bool(user),
                    auth_require_tls=False)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(session, "127.0.0.1", 0, ssl=context if security == "tls" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    # The server lives until its input closes, so it never outlives the test.
    await loop.run_in_executor(None, sys.stdin.read)


if __name__ == "__main__":
    logging.disable()
    warnings.simplefilter("ignore")
    if sys.argv[1] == "parse":
        print(json.dumps(describe(pathlib.Path(sys.argv[2]).read_bytes())))
    else:
        asyncio.run(serve(pathlib.Path(sys.argv[2]), *sys.argv[3:7]))
