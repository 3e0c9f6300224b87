# Threads and message queues, socket server, async sockets, TLS adapter, tasks.
