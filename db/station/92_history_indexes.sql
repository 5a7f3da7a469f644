/* Indexes in the order of the history reads a station repeats: the last
   numbers of a wheel, the round a station is registered in and the open
   rounds. Each read walks the newest rows of its index and stops, so what
   it costs does not grow with the history kept. */

CREATE DESCENDING INDEX IDX_GAME_PHASE_DATA_RNG_DESC ON GAME_PHASE_DATA (RNG_ID, GAME_ID);
CREATE DESCENDING INDEX IDX_GAME_CLIENTS_CLIENT_DESC ON GAME_CLIENTS (CLIENT_IP, GAME_ID);
CREATE INDEX IDX_GAME_PHASE_DATA_CLOSED ON GAME_PHASE_DATA (GAME_CLOSED);

COMMIT;
