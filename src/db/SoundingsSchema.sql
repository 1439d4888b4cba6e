/* The version of this schema. It must be an integer. Applications may scan the schema for this statement
   to decide whether it matches an existing database. */
pragma user_version = 2;

/* One row per input file. */
create table soundings (
    sounding_id  integer primary key,
    filename     text not null,      /* full path */
    launchtime   timestamp not null, /* 2015-08-03T04:05:06 */
    platform     text,
    project      text,
    sondeId      text,
    comments     text,
    BSN          text,
    callSign     text,
    soundingType text,
    lat_deg      float,
    lon_deg      float
);

/* At most one row per sounding and type. */
create table levels (
    sounding_id integer references soundings(sounding_id) on delete cascade on update cascade,
    type        integer, /* SoundingDB::LEVEL_TYPE */
    pres_mb     float,
    tdry_degc   float,
    dp_degc     float,
    wspd_mps    float,
    wdir_degmet float,
    alt_msl     float
);

/* SQLite advises an index on every foreign key. */
create index levelsindex on levels(sounding_id);
