/* Which station has executed which queued command. A group or GLOBAL
   command is one row of COMMAND_QUEUE for many stations: without a record of
   its own per station, a station would run it again at every start (a group
   RESTART would loop, a money command would be booked twice). */

CREATE TABLE COMMAND_EXECUTIONS (
  CMD_ID      BIGINT NOT NULL,
  CLIENT_ID   VARCHAR(64) NOT NULL,
  EXECUTED_AT TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  PRIMARY KEY (CMD_ID, CLIENT_ID),
  FOREIGN KEY (CMD_ID) REFERENCES COMMAND_QUEUE (CMD_ID) ON DELETE CASCADE
);

CREATE INDEX IDX_COMMAND_EXECUTIONS_CLIENT ON COMMAND_EXECUTIONS (CLIENT_ID, CMD_ID);

SET TERM ^ ;

/* The commands for a client that are newer than I_LAST_ID and that this
   client has not fetched before: addressed to the client, to its group (the
   id up to its first "_") or to GLOBAL, not expired, oldest first. Each row
   is recorded for the client before it is returned, in the caller's
   transaction, so a command is handed over at most once per station even
   across restarts; the shared execute count grows by one per fetch and the
   count returned is the one before this fetch. */
CREATE OR ALTER PROCEDURE CMD_GET_ALL (
  I_CLIENT  VARCHAR(64),
  I_LAST_ID BIGINT)
RETURNS (
  RES_CMD_ID            BIGINT,
  RES_CMD_FROM          VARCHAR(64),
  RES_CMD_FOR           VARCHAR(64),
  RES_CMD_NAME          VARCHAR(64),
  RES_CMD_EXECUTE_COUNT INTEGER,
  RES_CMD_PARAM1        BIGINT,
  RES_CMD_PARAM2        VARCHAR(1024),
  RES_CMD_PARAM3        VARCHAR(1024))
AS
DECLARE VARIABLE V_GROUP VARCHAR(64);
BEGIN
  V_GROUP = I_CLIENT;
  IF (POSITION('_' IN I_CLIENT) > 1) THEN
    V_GROUP = SUBSTRING(I_CLIENT FROM 1 FOR POSITION('_' IN I_CLIENT) - 1);
  FOR SELECT Q.CMD_ID, Q.CMD_FROM, Q.CMD_FOR, Q.CMD_NAME, Q.CMD_EXECUTE_COUNT, Q.CMD_PARAM1,
             Q.CMD_PARAM2, Q.CMD_PARAM3
      FROM COMMAND_QUEUE Q
      WHERE Q.CMD_ID > COALESCE(:I_LAST_ID, -1)
        AND (Q.CMD_FOR = :I_CLIENT OR Q.CMD_FOR = :V_GROUP OR Q.CMD_FOR = 'GLOBAL')
        AND (Q.CMD_EXPIRES IS NULL OR Q.CMD_EXPIRES >= CURRENT_TIMESTAMP)
        AND NOT EXISTS (SELECT 1 FROM COMMAND_EXECUTIONS E
                        WHERE E.CMD_ID = Q.CMD_ID AND E.CLIENT_ID = :I_CLIENT)
      ORDER BY Q.CMD_ID
      INTO :RES_CMD_ID, :RES_CMD_FROM, :RES_CMD_FOR, :RES_CMD_NAME, :RES_CMD_EXECUTE_COUNT,
           :RES_CMD_PARAM1, :RES_CMD_PARAM2, :RES_CMD_PARAM3
  DO
  BEGIN
    /* Recorded before the row leaves: a caller that stops fetching early
       gets again only what it never saw. */
    /* A pay-in is recorded by its booking instead, in the booking's own
       transaction (CMD_MARK_DONE); one the station drops unseen (a sender
       neither its group nor a registered program) is recorded here, or every
       start would fetch it again. */
    IF (RES_CMD_NAME <> 'PAYIN' OR (RES_CMD_FROM <> V_GROUP AND
        NOT EXISTS (SELECT 1 FROM INSTANCES I WHERE I.INSTANCE_ID = :RES_CMD_FROM))) THEN
    BEGIN
      INSERT INTO COMMAND_EXECUTIONS (CMD_ID, CLIENT_ID) VALUES (:RES_CMD_ID, :I_CLIENT);
      UPDATE COMMAND_QUEUE SET CMD_EXECUTE_COUNT = CMD_EXECUTE_COUNT + 1 WHERE CMD_ID = :RES_CMD_ID;
    END
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT;
